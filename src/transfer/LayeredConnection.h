// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "transfer/Connection.h"

namespace transfer {

// A layer over another connection, which it owns: every call goes through to the
// connection below unless the layer handles it itself.
class LayeredConnection : public Connection {
public:
    explicit LayeredConnection(std::unique_ptr<Connection> lower);

    [[nodiscard]] ssize_t Send(const char* data, std::size_t size,
                               sys::SocketError& error) override;
    [[nodiscard]] ssize_t Receive(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] ssize_t Peek(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                 sys::SocketError& error) override;
    bool ReadableWithin(int milliseconds) override;
    [[nodiscard]] bool PeerAddress(sys::SocketAddress& address,
                                   sys::SocketError& error) const override;

protected:
    Connection& Lower() const { return *lower_; }

private:
    std::unique_ptr<Connection> lower_;
};

}  // namespace transfer
