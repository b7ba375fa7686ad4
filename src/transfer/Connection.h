// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>

#include "platform/sys/Socket.h"
#include "platform/sys/SocketAddress.h"
#include "platform/sys/SocketError.h"

namespace transfer {

// One layer of a connection stack under the protocol clients: a TCP connection at the
// bottom (SocketConnection), and layers that each own the connection below them
// (LayeredConnection): a tunnel through a proxy, a TLS session. A call that fails gives
// its reason back in its `error`, which is written only on failure.
class Connection {
public:
    virtual ~Connection() = default;

    // Sends all bytes; the count sent, or -1.
    [[nodiscard]] virtual ssize_t Send(const char* data, std::size_t size,
                                       sys::SocketError& error) = 0;
    // Receives at most `size` bytes once WaitReadable said Ready; 0 when the peer has
    // closed, -1 on error. The bottom layer takes only what has arrived (-1 with
    // SocketError::NothingYet when nothing has); a layer that decodes what it receives
    // waits, within its time limit, for the rest of what it has begun.
    [[nodiscard]] virtual ssize_t Receive(void* data, std::size_t size,
                                          sys::SocketError& error) = 0;
    // Copies at most `size` bytes that Receive would give, leaving them to it; as Receive
    // otherwise. A reader that must not take more than it needs looks first.
    [[nodiscard]] virtual ssize_t Peek(void* data, std::size_t size, sys::SocketError& error) = 0;
    // Waits until Receive has something to give, bytes already buffered inside the layer
    // included; a negative time waits without limit, a cancel ends the wait early.
    [[nodiscard]] virtual sys::Socket::Wait WaitReadable(int seconds,
                                                         const std::atomic<bool>* cancelled,
                                                         sys::SocketError& error) = 0;
    // One readability test of at most `milliseconds`; no failure.
    virtual bool ReadableWithin(int milliseconds) = 0;
    // The address at the other end of the TCP connection.
    [[nodiscard]] virtual bool PeerAddress(sys::SocketAddress& address,
                                           sys::SocketError& error) const = 0;
};

}  // namespace transfer
