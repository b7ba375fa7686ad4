// SPDX-License-Identifier: MIT
#include "transfer/LayeredConnection.h"

namespace transfer {

LayeredConnection::LayeredConnection(std::unique_ptr<Connection> lower)
    : lower_(std::move(lower)) {}

ssize_t LayeredConnection::Send(const char* data, std::size_t size, sys::SocketError& error) {
    return lower_->Send(data, size, error);
}

ssize_t LayeredConnection::Receive(void* data, std::size_t size, sys::SocketError& error) {
    return lower_->Receive(data, size, error);
}

ssize_t LayeredConnection::Peek(void* data, std::size_t size, sys::SocketError& error) {
    return lower_->Peek(data, size, error);
}

sys::Socket::Wait LayeredConnection::WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                  sys::SocketError& error) {
    return lower_->WaitReadable(seconds, cancelled, error);
}

bool LayeredConnection::ReadableWithin(int milliseconds) {
    return lower_->ReadableWithin(milliseconds);
}

bool LayeredConnection::PeerAddress(sys::SocketAddress& address, sys::SocketError& error) const {
    return lower_->PeerAddress(address, error);
}

}  // namespace transfer
