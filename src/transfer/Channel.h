// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <memory>

#include "transfer/Connection.h"

namespace transfer {

// Where a client's connection lives: an open connection stack, or none. Calls on a closed
// channel fail with EBADF.
class Channel {
public:
    bool IsOpen() const { return connection_ != nullptr; }
    void Open(std::unique_ptr<Connection> connection) { connection_ = std::move(connection); }
    // Takes over a connected stream socket as a plain TCP connection.
    void Adopt(sys::NativeHandle socket);
    void Close() { connection_.reset(); }

    [[nodiscard]] ssize_t Send(const char* data, std::size_t size, sys::SocketError& error);
    [[nodiscard]] ssize_t Receive(void* data, std::size_t size, sys::SocketError& error);
    [[nodiscard]] ssize_t Peek(void* data, std::size_t size, sys::SocketError& error);
    [[nodiscard]] sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                 sys::SocketError& error);
    bool ReadableWithin(int milliseconds);
    [[nodiscard]] bool PeerAddress(sys::SocketAddress& address, sys::SocketError& error) const;

private:
    // Whether a connection is open; gives EBADF back when none is.
    bool Usable(sys::SocketError& error) const;

    std::unique_ptr<Connection> connection_;
};

}  // namespace transfer
