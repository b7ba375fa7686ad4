// SPDX-License-Identifier: MIT
#include "platform/sys/Socket.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/sys/SocketApi.h"
#include "platform/sys/SocketError.h"

namespace sys {
namespace {

// Slice of a wait after which the cancel flag is looked at again.
constexpr int kCancelSliceMs = 100;

// The result is false on every call, so a caller can store the error and return in one statement.
bool Fail(int code, SocketError& error) {
    error = SocketError::Errno(code);
    return false;
}

}  // namespace

Socket::~Socket() {
    Close();
}

void Socket::Adopt(NativeHandle handle) {
    Close();
    handle_ = handle;
}

NativeHandle Socket::Release() {
    // Leaves kNoHandle behind, so the destructor no longer closes the socket; that duty passes to
    // the caller.
    return std::exchange(handle_, kNoHandle);
}

pollfd Socket::PollEntry(short events) const {
    pollfd entry{};
    // The field is an int on POSIX systems and a SOCKET on Windows, hence the cast to whatever
    // type it has.
    entry.fd = static_cast<decltype(entry.fd)>(handle_);
    entry.events = events;
    return entry;
}

bool Socket::Connect(const SocketAddress& address, int timeoutSeconds,
                     const std::atomic<bool>* cancelled, SocketError& error) {
    if (!StartConnect(address, error)) {
        return false;
    }
    if (!WaitConnected(timeoutSeconds, cancelled)) {
        return Fail(errno, error);
    }
    return FinishConnect(timeoutSeconds, error);
}

bool Socket::StartConnect(const SocketAddress& address, SocketError& error) {
    if (handle_ == kNoHandle) {
        return Fail(EBADF, error);
    }
    // Non-blocking mode must come first: a blocking connect would wait inside the system, where
    // neither the time limit nor the cancel flag is looked at. If a later step fails, the socket
    // stays open in this mode.
    if (!SetBlocking(false) || !BeginConnect(address)) {
        return Fail(errno, error);
    }
    return true;
}

bool Socket::FinishConnect(int timeoutSeconds, SocketError& error) {
    // Send relies on blocking mode: on a non-blocking socket a full send buffer would give EAGAIN,
    // which Send reports as a failure.
    if (!SetBlocking(true) || !LimitSendWait(timeoutSeconds)) {
        return Fail(errno, error);
    }
    return true;
}

bool Socket::WaitConnected(int timeoutSeconds, const std::atomic<bool>* cancelled) {
    switch (WaitFor(POLLOUT, timeoutSeconds, cancelled)) {
        case Wait::Ready:
            break;
        case Wait::TimedOut:
            errno = ETIMEDOUT;
            return false;
        case Wait::Cancelled:
            errno = ECANCELED;
            return false;
        case Wait::Failed:
            return false;
    }
    // Writable means only that the connect has ended, well or badly; the pending error tells
    // which. It goes into errno because Connect reads the reason there.
    errno = PendingError();
    return errno == 0;
}

Socket::Wait Socket::WaitFor(short events, int seconds, const std::atomic<bool>* cancelled) {
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once and the rest is worked out anew each round, so slices and
    // interrupting signals do not lengthen the wait. With a cancel flag and 250 ms left, the polls
    // last about 100, 100 and 50 ms.
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    pollfd entry = PollEntry(events);
    while (true) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            return Wait::Cancelled;
        }
        // A negative number of seconds keeps this at -1, which poll takes as no limit; the
        // deadline is then not used.
        long long left = -1;
        if (seconds >= 0) {
            left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                       .count();
            if (left <= 0) {
                return Wait::TimedOut;
            }
        }
        // Without a cancel flag one poll covers the whole wait.
        long long slice = cancelled == nullptr ? left
                          : left < 0           ? kCancelSliceMs
                                               : std::min<long long>(left, kCancelSliceMs);
        int ready = Poll(&entry, 1, static_cast<int>(slice));
        if (ready > 0) {
            return Wait::Ready;
        }
        // An elapsed slice and an interrupted poll both go round again, where the flag and the
        // deadline are checked first.
        if (ready < 0 && errno != EINTR) {
            return Wait::Failed;
        }
    }
}

ssize_t Socket::Send(const char* data, std::size_t size, SocketError& error) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t sent = SendOnce(data + done, size - done);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0) {
            error = SocketError::Errno(errno);
            // A failure after some progress returns the count and sets `error` as well. If 600 of
            // 1000 bytes went out, the result is 600, so a caller has to compare it with `size`
            // and not just test for -1.
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        done += static_cast<std::size_t>(sent);
    }
    return static_cast<ssize_t>(done);
}

Socket::Wait Socket::WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                  SocketError& error) {
    // A closed or failed connection is readable too: the receive reports it.
    Wait result = WaitFor(POLLIN, seconds, cancelled);
    switch (result) {
        case Wait::Ready:
            break;
        case Wait::TimedOut:
            Fail(ETIMEDOUT, error);
            break;
        case Wait::Cancelled:
            Fail(ECANCELED, error);
            break;
        case Wait::Failed:
            Fail(errno, error);
            break;
    }
    return result;
}

bool Socket::ReadableWithin(int milliseconds) {
    pollfd entry = PollEntry(POLLIN);
    return Poll(&entry, 1, milliseconds) > 0;
}

ssize_t Socket::Receive(void* data, std::size_t size, SocketError& error) {
    return ReceiveWith(data, size, false, error);
}

ssize_t Socket::Peek(void* data, std::size_t size, SocketError& error) {
    return ReceiveWith(data, size, true, error);
}

}  // namespace sys
