// SPDX-License-Identifier: MIT
#include "platform/sys/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>

#include "platform/sys/SocketError.h"

namespace sys {
namespace {

// Slice of a wait after which the cancel flag is looked at again.
constexpr int kCancelSliceMs = 100;

bool Fail(int code, SocketError& error) {
    error = SocketError::Errno(code);
    return false;
}

}  // namespace

Socket::~Socket() {
    Close();
}

bool Socket::IgnoreBrokenPipe() {
    static std::mutex lock;
    static bool done = false;
    std::lock_guard<std::mutex> guard(lock);
    if (done) {
        return true;
    }
    struct sigaction current {};
    if (::sigaction(SIGPIPE, nullptr, &current) != 0) {
        return false;
    }
    // A handler the program installed itself is left alone; only the default kills.
    if (current.sa_handler == SIG_DFL && (current.sa_flags & SA_SIGINFO) == 0) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        if (::sigaction(SIGPIPE, &ignore, nullptr) != 0) {
            return false;
        }
    }
    done = true;
    return true;
}

bool Socket::Resolve(const std::string& host, std::vector<SocketAddress>& found,
                     SocketError& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (code != 0) {
        error = code == EAI_SYSTEM ? SocketError::Errno(errno) : SocketError::Resolver(code);
        return false;
    }
    found.clear();
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) {
            found.emplace_back(entry->ai_addr, entry->ai_addrlen);
        }
    }
    ::freeaddrinfo(list);
    return true;
}

void Socket::Adopt(int fd) {
    Close();
    fd_ = fd;
}

int Socket::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool Socket::Create(int family, SocketError& error) {
    Close();
    fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd_ >= 0 || Fail(errno, error);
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
    if (fd_ < 0) {
        return Fail(EBADF, error);
    }
    if (!SetBlocking(false)) {
        return Fail(errno, error);
    }
    if (::connect(fd_, address.Raw(), address.Length()) != 0 && errno != EINPROGRESS) {
        return Fail(errno, error);
    }
    return true;
}

int Socket::PendingError() const {
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        return errno;
    }
    return error;
}

bool Socket::FinishConnect(int timeoutSeconds, SocketError& error) {
    timeval sendLimit{};
    sendLimit.tv_sec = timeoutSeconds;
    if (!SetBlocking(true) ||
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit) != 0) {
        return Fail(errno, error);
    }
    return true;
}

bool Socket::SetBlocking(bool blocking) {
    int flags = ::fcntl(fd_, F_GETFL);
    if (flags < 0) {
        return false;
    }
    flags = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
    return ::fcntl(fd_, F_SETFL, flags) == 0;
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
    errno = PendingError();
    return errno == 0;
}

Socket::Wait Socket::WaitFor(short events, int seconds, const std::atomic<bool>* cancelled) {
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + std::chrono::seconds(seconds);
    pollfd entry{fd_, events, 0};
    while (true) {
        if (cancelled != nullptr && cancelled->load(std::memory_order_relaxed)) {
            return Wait::Cancelled;
        }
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
        int ready = ::poll(&entry, 1, static_cast<int>(slice));
        if (ready > 0) {
            return Wait::Ready;
        }
        if (ready < 0 && errno != EINTR) {
            return Wait::Failed;
        }
    }
}

ssize_t Socket::Send(const char* data, std::size_t size, SocketError& error) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t sent = ::send(fd_, data + done, size - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent < 0) {
            error = SocketError::Errno(errno);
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
    pollfd entry{fd_, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

bool Socket::PeerAddress(SocketAddress& address, SocketError& error) const {
    address.Length() = sizeof(sockaddr_storage);
    return ::getpeername(fd_, address.Raw(), &address.Length()) == 0 || Fail(errno, error);
}

ssize_t Socket::Receive(void* data, std::size_t size, SocketError& error) {
    return ReceiveWith(data, size, MSG_DONTWAIT, error);
}

ssize_t Socket::Peek(void* data, std::size_t size, SocketError& error) {
    return ReceiveWith(data, size, MSG_DONTWAIT | MSG_PEEK, error);
}

ssize_t Socket::ReceiveWith(void* data, std::size_t size, int flags, SocketError& error) {
    while (true) {
        ssize_t got = ::recv(fd_, data, size, flags);
        if (got >= 0) {
            return got;
        }
        if (errno != EINTR) {
            error = SocketError::Errno(errno);
            return -1;
        }
    }
}

void Socket::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace sys
