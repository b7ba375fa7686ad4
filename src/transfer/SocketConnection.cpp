// SPDX-License-Identifier: MIT
#include "transfer/SocketConnection.h"

namespace transfer {

SocketConnection::SocketConnection(int fd) {
    socket_.Adopt(fd);
}

ssize_t SocketConnection::Send(const char* data, std::size_t size) {
    return socket_.Send(data, size);
}

ssize_t SocketConnection::Receive(void* data, std::size_t size) {
    return socket_.Receive(data, size);
}

ssize_t SocketConnection::Peek(void* data, std::size_t size) {
    return socket_.Peek(data, size);
}

sys::Socket::Wait SocketConnection::WaitReadable(int seconds, const std::atomic<bool>* cancelled) {
    return socket_.WaitReadable(seconds, cancelled);
}

bool SocketConnection::ReadableWithin(int milliseconds) {
    return socket_.ReadableWithin(milliseconds);
}

bool SocketConnection::PeerAddress(sys::SocketAddress& address) const {
    return socket_.PeerAddress(address);
}

}  // namespace transfer
