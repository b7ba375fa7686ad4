// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/NativeHandle.h"
#include "platform/sys/SocketAddress.h"
#include "platform/sys/SocketError.h"

// poll(2)'s entry, which Winsock declares as well; <platform/sys/SocketApi.h> has it whole.
struct pollfd;

namespace sys {

// One IPv4 or IPv6 stream socket: a descriptor on POSIX systems, a Winsock SOCKET on
// Windows. Every call that can fail gives its errno (or resolver code) back in its
// `error`, written only when the call fails; Winsock's codes are translated to errno
// values as the other sys calls' are. Sends never raise SIGPIPE: a peer that has gone away
// is an ordinary send error.
class Socket {
public:
    enum class Wait { Ready, TimedOut, Cancelled, Failed };

    Socket() = default;
    ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Readies the process for sockets, once for all threads: on POSIX systems a broken
    // connection must never end it with SIGPIPE, on Windows Winsock is started. False with
    // errno set when that fails. Resolve and Create do it themselves on Windows.
    [[nodiscard]] static bool StartNetworking();
    // Every IPv4 and IPv6 address of a host name or numeric address, in the resolver's
    // order of preference.
    [[nodiscard]] static bool Resolve(const std::string& host, std::vector<SocketAddress>& found,
                                      SocketError& error);

    // Waits up to `milliseconds` (without limit when negative) for one of `entries` to be
    // ready, as poll(2) does, and gives the number ready; -1 with errno set on failure. On
    // Windows it waits with select, which, unlike WSAPoll, also reports a failed connect.
    static int Poll(pollfd* entries, std::size_t count, int milliseconds);

    // Takes over an open stream socket (closing any held before).
    void Adopt(NativeHandle handle);
    // Gives up the socket without closing it.
    NativeHandle Release();
    // A poll entry for this socket waiting for `events`.
    pollfd PollEntry(short events) const;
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
    bool IsOpen() const { return handle_ != kNoHandle; }

private:
    // Whether calls wait (the default) or return at once with EAGAIN; errno on failure.
    bool SetBlocking(bool blocking);
    // The system's non-blocking connect: true when it is under way or done, errno otherwise.
    bool BeginConnect(const SocketAddress& address);
    // Limits how long a send may block; errno on failure.
    bool LimitSendWait(int seconds);
    // One send of what the system takes of `size` bytes; -1 with errno set on failure.
    ssize_t SendOnce(const char* data, std::size_t size);
    bool WaitConnected(int timeoutSeconds, const std::atomic<bool>* cancelled);
    // One receive that does not wait, leaving the bytes in place when `peek`; repeated
    // when a signal interrupts it.
    ssize_t ReceiveWith(void* data, std::size_t size, bool peek, SocketError& error);
    // Polls for `events` in slices short enough to notice a cancel; errno is set on Failed.
    Wait WaitFor(short events, int seconds, const std::atomic<bool>* cancelled);

    NativeHandle handle_ = kNoHandle;
};

}  // namespace sys
