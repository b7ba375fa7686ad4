// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>

#include "platform/sys/Socket.h"
#include "platform/sys/SocketAddress.h"

namespace transfer {

// One layer of a connection stack under the protocol clients: a TCP connection, or a
// TLS session over one. Failures are recorded as the thread's last socket error.
class Connection {
public:
    virtual ~Connection() = default;

    // Sends all bytes; the count sent, or -1.
    virtual ssize_t Send(const char* data, std::size_t size) = 0;
    // Receives at most `size` bytes; 0 when the peer has closed, -1 on error.
    virtual ssize_t Receive(void* data, std::size_t size) = 0;
    // Copies at most `size` bytes that Receive would give, leaving them to it; as Receive
    // otherwise. A reader that must not take more than it needs looks first.
    virtual ssize_t Peek(void* data, std::size_t size) = 0;
    // Waits until Receive has something to give, bytes already buffered inside the layer
    // included; a negative time waits without limit, a cancel ends the wait early.
    virtual sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled) = 0;
    // One readability test of at most `milliseconds`, recording nothing.
    virtual bool ReadableWithin(int milliseconds) = 0;
    // The address at the other end of the TCP connection.
    [[nodiscard]] virtual bool PeerAddress(sys::SocketAddress& address) const = 0;
};

}  // namespace transfer
