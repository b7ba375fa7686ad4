// SPDX-License-Identifier: MIT
#include "platform/sys/ConnectRace.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>

#include "platform/sys/SocketApi.h"
#include "platform/sys/SocketError.h"

namespace sys {
namespace {

using Clock = std::chrono::steady_clock;

// Slice of a wait after which the cancel flag is looked at again.
constexpr int kCancelSliceMs = 100;

// A time already past gives 0, because poll takes a negative timeout as no limit at all. Fractions
// are dropped: with 0.4 ms left the wait is 0 and Run simply goes round again.
int MillisecondsUntil(Clock::time_point when) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(when - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

// The connects under way, in the order they were started.
class Attempts {
public:
    // Starts a connect; false (with `error`) when it failed at once.
    bool Start(const SocketAddress& address, SocketError& error) {
        auto socket = std::make_unique<Socket>();
        if (!socket->Create(address.Family(), error) || !socket->StartConnect(address, error)) {
            return false;
        }
        // The socket joins the list only once its connect is under way, so every element of
        // sockets_ is worth polling.
        sockets_.push_back(std::move(socket));
        return true;
    }

    bool Empty() const { return sockets_.empty(); }

    // Waits up to `milliseconds` for a connect to end. Moves a connected socket into
    // `winner`; closes failed ones, leaving the last failure in `lastError`.
    bool Settle(int milliseconds, Socket& winner, SocketError& lastError) {
        // Entry i belongs to sockets_[i]; the loop below relies on both having the same order.
        std::vector<pollfd> entries;
        for (const auto& socket : sockets_) {
            entries.push_back(socket->PollEntry(POLLOUT));
        }
        int ready = Socket::Poll(entries.data(), entries.size(), milliseconds);
        // A failed poll gives up every attempt, after which Run starts the next address or ends
        // with this error. An interrupted one keeps them: `ready` is negative, the loop is skipped
        // and Run polls again.
        if (ready < 0 && errno != EINTR) {
            lastError = SocketError::Errno(errno);
            sockets_.clear();
            return false;
        }
        // Going from back to front keeps the indexes valid while erasing: with three sockets,
        // erasing 1 shifts only the old 2, which has been looked at, and 0 stays in place. If
        // several connected during one wait, the one started last wins.
        for (std::size_t at = entries.size(); ready > 0 && at-- > 0;) {
            if (entries[at].revents == 0) {
                continue;
            }
            // An event says only that the connect has ended; the socket's pending error tells
            // success (0) from failure.
            int error = sockets_[at]->PendingError();
            if (error == 0) {
                winner.Adopt(sockets_[at]->Release());
                return true;
            }
            lastError = SocketError::Errno(error);
            sockets_.erase(sockets_.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return false;
    }

private:
    std::vector<std::unique_ptr<Socket>> sockets_;
};

bool Fail(int code, SocketError& error) {
    error = SocketError::Errno(code);
    return false;
}

}  // namespace

bool ConnectRace::Run(const std::vector<SocketAddress>& addresses, int timeoutSeconds,
                      const std::atomic<bool>* cancelled, Socket& winner, SocketError& error) {
    winner.Close();
    const auto deadline = Clock::now() + std::chrono::seconds(timeoutSeconds);
    auto nextStart = Clock::now();
    std::size_t next = 0;
    // This is the answer for an empty address list, where no attempt ever replaces it.
    SocketError lastError = SocketError::Errno(EADDRNOTAVAIL);
    Attempts attempts;
    while (true) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            return Fail(ECANCELED, error);
        }
        if (Clock::now() >= deadline) {
            return Fail(ETIMEDOUT, error);
        }
        // With nothing under way the next address need not wait for its turn: if the first starts
        // at 0 ms and fails at 40 ms, the second starts then and not at 250 ms.
        if (next < addresses.size() && (attempts.Empty() || Clock::now() >= nextStart)) {
            if (!attempts.Start(addresses[next++], lastError)) {
                continue;
            }
            nextStart = Clock::now() + std::chrono::milliseconds(kStaggerMs);
        }
        // Reached only when every address has been started and has failed, since otherwise the
        // step above would have started one.
        if (attempts.Empty()) {
            error = lastError;
            return false;
        }
        // The nearest event sets the wait: with 9 s to the deadline, 180 ms to the next start and
        // a cancel flag to watch, it is 100 ms.
        int wait = MillisecondsUntil(deadline);
        if (next < addresses.size()) {
            wait = std::min(wait, MillisecondsUntil(nextStart));
        }
        if (cancelled != nullptr) {
            wait = std::min(wait, kCancelSliceMs);
        }
        if (attempts.Settle(wait, winner, lastError)) {
            // The result of this step is final: the other attempts end with `attempts` and are not
            // gone back to.
            return winner.FinishConnect(timeoutSeconds, error);
        }
    }
}

}  // namespace sys
