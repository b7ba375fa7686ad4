// SPDX-License-Identifier: MIT
#include "transfer/SocketConnection.h"

namespace transfer {

// Carries a connection's bytes over a socket by passing each call straight to the one it owns,
// with results and errors handed back unchanged. The constructor gives the descriptor to that
// socket, so the caller must not close it or go on using it. Layers such as ProxyTunnel and
// TlsConnection can be stacked on top.
SocketConnection::SocketConnection(sys::NativeHandle socket) {
    socket_.Adopt(socket);
}

ssize_t SocketConnection::Send(const char* data, std::size_t size, sys::SocketError& error) {
    return socket_.Send(data, size, error);
}

ssize_t SocketConnection::Receive(void* data, std::size_t size, sys::SocketError& error) {
    return socket_.Receive(data, size, error);
}

ssize_t SocketConnection::Peek(void* data, std::size_t size, sys::SocketError& error) {
    return socket_.Peek(data, size, error);
}

sys::Socket::Wait SocketConnection::WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                 sys::SocketError& error) {
    return socket_.WaitReadable(seconds, cancelled, error);
}

bool SocketConnection::ReadableWithin(int milliseconds) {
    return socket_.ReadableWithin(milliseconds);
}

bool SocketConnection::PeerAddress(sys::SocketAddress& address, sys::SocketError& error) const {
    return socket_.PeerAddress(address, error);
}

}  // namespace transfer
