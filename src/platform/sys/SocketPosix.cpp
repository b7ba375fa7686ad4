// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/sys/Socket.h"
#include "platform/sys/SocketApi.h"
#include "platform/sys/SocketError.h"

namespace sys {
namespace {

// Carries out the system-dependent steps of Socket with BSD socket calls. Outside a connect the
// socket is meant to be in blocking mode, so that sends wait, while each receive asks not to wait
// through its own flag. The private connect and send steps leave their reason in errno for the
// shared code to pick up; the calls that take a SocketError fill it themselves.
bool Fail(int code, SocketError& error) {
    error = SocketError::Errno(code);
    return false;
}

}  // namespace

bool Socket::StartNetworking() {
    static std::mutex lock;
    static bool done = false;
    std::lock_guard<std::mutex> guard(lock);
    // Set only after success, so a failed start is tried again by the next call; the mutex keeps
    // two threads from doing it at once.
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
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int code = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (code != 0) {
        // EAI_SYSTEM only says that the real reason is in errno.
        error = code == EAI_SYSTEM ? SocketError::Errno(errno) : SocketError::Resolver(code);
        return false;
    }
    // Cleared only after the lookup has succeeded, so a failure leaves the caller's list as it
    // was. The entries carry port 0, as no service was asked for.
    found.clear();
    for (const addrinfo* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) {
            found.emplace_back(entry->ai_addr, entry->ai_addrlen);
        }
    }
    ::freeaddrinfo(list);
    return true;
}

int Socket::Poll(pollfd* entries, std::size_t count, int milliseconds) {
    return ::poll(entries, count, milliseconds);
}

bool Socket::Create(int family, SocketError& error) {
    Close();
    handle_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return handle_ >= 0 || Fail(errno, error);
}

bool Socket::BeginConnect(const SocketAddress& address) {
    // EINPROGRESS is the normal answer of a non-blocking connect; its outcome comes later through
    // PendingError.
    return ::connect(static_cast<int>(handle_), address.Raw(), address.Length()) == 0 ||
           errno == EINPROGRESS;
}

int Socket::PendingError() const {
    int error = 0;
    socklen_t length = sizeof error;
    // Reading SO_ERROR also clears it, so a second call would no longer see the same failure.
    if (::getsockopt(static_cast<int>(handle_), SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
        return errno;
    }
    return error;
}

bool Socket::LimitSendWait(int seconds) {
    timeval sendLimit{};
    sendLimit.tv_sec = seconds;
    return ::setsockopt(static_cast<int>(handle_), SOL_SOCKET, SO_SNDTIMEO, &sendLimit,
                        sizeof sendLimit) == 0;
}

bool Socket::SetBlocking(bool blocking) {
    int fd = static_cast<int>(handle_);
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) {
        return false;
    }
    // Changes one bit and writes the other status flags back as they were.
    flags = blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK;
    return ::fcntl(fd, F_SETFL, flags) == 0;
}

ssize_t Socket::SendOnce(const char* data, std::size_t size) {
    // The flag suppresses SIGPIPE for this call even if StartNetworking was never called.
    return ::send(static_cast<int>(handle_), data, size, MSG_NOSIGNAL);
}

bool Socket::PeerAddress(SocketAddress& address, SocketError& error) const {
    // getpeername takes the room available from this length and writes the real size back. A
    // length left over from an IPv4 address would cut an IPv6 one short.
    address.Length() = sizeof(sockaddr_storage);
    return ::getpeername(static_cast<int>(handle_), address.Raw(), &address.Length()) == 0 ||
           Fail(errno, error);
}

ssize_t Socket::ReceiveWith(void* data, std::size_t size, bool peek, SocketError& error) {
    int flags = peek ? MSG_DONTWAIT | MSG_PEEK : MSG_DONTWAIT;
    while (true) {
        ssize_t got = ::recv(static_cast<int>(handle_), data, size, flags);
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
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
