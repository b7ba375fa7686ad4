// SPDX-License-Identifier: MIT
#pragma once

#include "platform/sys/Socket.h"
#include "transfer/Connection.h"

namespace transfer {

// A plain TCP connection, the bottom of every stack: the bytes go to the socket as they
// are.
class SocketConnection : public Connection {
public:
    // Takes over a connected stream socket descriptor.
    explicit SocketConnection(sys::NativeHandle socket);

    [[nodiscard]] ssize_t Send(const char* data, std::size_t size,
                               sys::SocketError& error) override;
    [[nodiscard]] ssize_t Receive(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] ssize_t Peek(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                 sys::SocketError& error) override;
    bool ReadableWithin(int milliseconds) override;
    [[nodiscard]] bool PeerAddress(sys::SocketAddress& address,
                                   sys::SocketError& error) const override;

private:
    sys::Socket socket_;
};

}  // namespace transfer
