// SPDX-License-Identifier: MIT
#include "transfer/Channel.h"

#include <cerrno>

#include "transfer/SocketConnection.h"

namespace transfer {

// Open's assignment destroys a connection the channel still holds, so adopting a socket replaces
// the old stack.
void Channel::Adopt(sys::NativeHandle socket) {
    Open(std::make_unique<SocketConnection>(socket));
}

// Usable runs first and fills in the error, so connection_ is never dereferenced while null.
// Receive, Peek, WaitReadable and PeerAddress guard themselves the same way.
ssize_t Channel::Send(const char* data, std::size_t size, sys::SocketError& error) {
    return Usable(error) ? connection_->Send(data, size, error) : -1;
}

ssize_t Channel::Receive(void* data, std::size_t size, sys::SocketError& error) {
    return Usable(error) ? connection_->Receive(data, size, error) : -1;
}

ssize_t Channel::Peek(void* data, std::size_t size, sys::SocketError& error) {
    return Usable(error) ? connection_->Peek(data, size, error) : -1;
}

sys::Socket::Wait Channel::WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                        sys::SocketError& error) {
    return Usable(error) ? connection_->WaitReadable(seconds, cancelled, error)
                         : sys::Socket::Wait::Failed;
}

bool Channel::ReadableWithin(int milliseconds) {
    // There is no error to give back here: a closed channel answers false just like a silent one,
    // and only IsOpen tells them apart.
    return IsOpen() && connection_->ReadableWithin(milliseconds);
}

bool Channel::PeerAddress(sys::SocketAddress& address, sys::SocketError& error) const {
    return Usable(error) && connection_->PeerAddress(address, error);
}

bool Channel::Usable(sys::SocketError& error) const {
    // The error is written only when no connection is there; otherwise it is left to the call that
    // follows.
    if (connection_ == nullptr) {
        error = sys::SocketError::Errno(EBADF);
        return false;
    }
    return true;
}

}  // namespace transfer
