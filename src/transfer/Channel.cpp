// SPDX-License-Identifier: MIT
#include "transfer/Channel.h"

#include <cerrno>

#include "platform/sys/SocketError.h"
#include "transfer/SocketConnection.h"

namespace transfer {

void Channel::Adopt(int fd) {
    Open(std::make_unique<SocketConnection>(fd));
}

ssize_t Channel::Send(const char* data, std::size_t size) {
    return Usable() ? connection_->Send(data, size) : -1;
}

ssize_t Channel::Receive(void* data, std::size_t size) {
    return Usable() ? connection_->Receive(data, size) : -1;
}

ssize_t Channel::Peek(void* data, std::size_t size) {
    return Usable() ? connection_->Peek(data, size) : -1;
}

sys::Socket::Wait Channel::WaitReadable(int seconds, const std::atomic<bool>* cancelled) {
    return Usable() ? connection_->WaitReadable(seconds, cancelled) : sys::Socket::Wait::Failed;
}

bool Channel::ReadableWithin(int milliseconds) {
    return IsOpen() && connection_->ReadableWithin(milliseconds);
}

bool Channel::PeerAddress(sys::SocketAddress& address) const {
    return Usable() && connection_->PeerAddress(address);
}

bool Channel::Usable() const {
    if (connection_ == nullptr) {
        errno = EBADF;
        sys::RecordSocketErrno();
        return false;
    }
    return true;
}

}  // namespace transfer
