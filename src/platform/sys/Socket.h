// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/SocketAddress.h"
#include "platform/sys/SocketError.h"

namespace sys {

// One IPv4 or IPv6 stream socket. Every call that can fail gives its errno (or resolver
// code) back in its `error`, written only when the call fails. Sends never raise SIGPIPE:
// a peer that has gone away is an ordinary send error.
class Socket {
public:
    enum class Wait { Ready, TimedOut, Cancelled, Failed };

    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Makes sure a broken connection never ends the process with SIGPIPE; false with
    // errno set when the signal disposition cannot be read or changed.
    [[nodiscard]] static bool IgnoreBrokenPipe();
    // Every IPv4 and IPv6 address of a host name or numeric address, in the resolver's
    // order of preference.
    [[nodiscard]] static bool Resolve(const std::string& host, std::vector<SocketAddress>& found,
                                      SocketError& error);

    // Takes over an open stream socket descriptor (closing any held before).
    void Adopt(int fd);
    // Gives up the descriptor without closing it.
    int Release();
    int Descriptor() const { return fd_; }
    // Creates a stream socket of the given address family.
    [[nodiscard]] bool Create(int family, SocketError& error);
    // Connects to an address and its port. Waits at most `timeoutSeconds` and gives up
    // early once `*cancelled` becomes true; a time-out or a cancel fails with ETIMEDOUT or
    // ECANCELED. Afterwards a send blocks for at most `timeoutSeconds` as well.
    [[nodiscard]] bool Connect(const SocketAddress& address, int timeoutSeconds,
                               const std::atomic<bool>* cancelled, SocketError& error);
    // The steps of a connect for callers that wait on several sockets at once: a connect
    // that does not block (true when it is under way or done), the socket's pending error
    // once it is writable (0 when connected), and the switch back to blocking sends of at
    // most `timeoutSeconds`.
    [[nodiscard]] bool StartConnect(const SocketAddress& address, SocketError& error);
    int PendingError() const;
    [[nodiscard]] bool FinishConnect(int timeoutSeconds, SocketError& error);
    // Sends all bytes; the count sent, or -1.
    [[nodiscard]] ssize_t Send(const char* data, std::size_t size, SocketError& error);
    // Waits until data can be read or the peer has closed; a negative time waits without
    // limit. Gives up early once `*cancelled` becomes true; a time-out or a cancel fails
    // with ETIMEDOUT or ECANCELED.
    [[nodiscard]] Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                    SocketError& error);
    // One readability test of at most `milliseconds`; no failure, as a time-out here is an
    // ordinary answer.
    bool ReadableWithin(int milliseconds);
    // The address the socket is connected to.
    [[nodiscard]] bool PeerAddress(SocketAddress& address, SocketError& error) const;
    // Takes at most `size` of the bytes that have arrived, without waiting for more; 0 when
    // the peer has closed, -1 on error, and -1 with EAGAIN (SocketError::NothingYet) when
    // nothing has arrived: WaitReadable first.
    [[nodiscard]] ssize_t Receive(void* data, std::size_t size, SocketError& error);
    // Copies at most `size` of the bytes that have arrived and leaves them for the next
    // Receive; as Receive otherwise.
    [[nodiscard]] ssize_t Peek(void* data, std::size_t size, SocketError& error);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

private:
    // Whether calls wait (the default) or return at once with EAGAIN; errno on failure.
    bool SetBlocking(bool blocking);
    bool WaitConnected(int timeoutSeconds, const std::atomic<bool>* cancelled);
    // One recv with `flags`, repeated when a signal interrupts it.
    ssize_t ReceiveWith(void* data, std::size_t size, int flags, SocketError& error);
    // Polls for `events` in slices short enough to notice a cancel; errno is set on Failed.
    Wait WaitFor(short events, int seconds, const std::atomic<bool>* cancelled);

    int fd_ = -1;
};

}  // namespace sys
