// SPDX-License-Identifier: MIT
#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/Socket.h"
#include "platform/sys/SocketError.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {
namespace {

// Sets errno from the calling thread's last Winsock error.
void SetErrnoFromSocketError() {
    errno = ErrnoOf(static_cast<unsigned long>(::WSAGetLastError()));
}

bool FailWithSocketError(SocketError& error) {
    SetErrnoFromSocketError();
    error = SocketError::Errno(errno);
    return false;
}

SOCKET Handle(NativeHandle handle) {
    return static_cast<SOCKET>(handle);
}

}  // namespace

bool Socket::StartNetworking() {
    // Started once for the whole process and never stopped: sockets may be in use until the
    // process ends.
    static const int started = [] {
        WSADATA data;
        return ::WSAStartup(MAKEWORD(2, 2), &data);
    }();
    // WSAStartup returns its error directly, as WSAGetLastError cannot be relied on before Winsock
    // has started. The static keeps the first result, so a failed start is not tried again.
    if (started != 0) {
        errno = ErrnoOf(static_cast<unsigned long>(started));
        return false;
    }
    return true;
}

bool Socket::Resolve(const std::string& host, std::vector<SocketAddress>& found,
                     SocketError& error) {
    if (!StartNetworking()) {
        error = SocketError::Errno(errno);
        return false;
    }
    ADDRINFOW hints{};
    hints.ai_family = AF_UNSPEC;
    // Asks for stream sockets only, so that an address is not listed again for other socket types.
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW* list = nullptr;
    int code = ::GetAddrInfoW(ToUtf16(host).c_str(), nullptr, &hints, &list);
    if (code != 0) {
        error = SocketError::Resolver(code);
        return false;
    }
    // Reached only after a successful lookup; on failure the caller's list keeps its contents.
    found.clear();
    for (const ADDRINFOW* entry = list; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET || entry->ai_family == AF_INET6) {
            found.emplace_back(entry->ai_addr, static_cast<socklen_t>(entry->ai_addrlen));
        }
    }
    ::FreeAddrInfoW(list);
    return true;
}

// Turns the entries into select's three sets and the outcome back into revents, so that WaitFor
// can use the same poll entries on both systems.
int Socket::Poll(pollfd* entries, std::size_t count, int milliseconds) {
    // Winsock's fd_set is an array of at most FD_SETSIZE sockets, and FD_SET drops any beyond that
    // without a word. The limit is thus on the number of sockets, not on their handle values.
    if (count > FD_SETSIZE) {
        errno = EINVAL;
        return -1;
    }
    fd_set readable;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    for (std::size_t at = 0; at < count; ++at) {
        if ((entries[at].events & POLLIN) != 0) {
            FD_SET(entries[at].fd, &readable);
        }
        // A connect that failed shows in the exception set, not as writable.
        if ((entries[at].events & POLLOUT) != 0) {
            FD_SET(entries[at].fd, &writable);
            FD_SET(entries[at].fd, &failed);
        }
    }
    // Splits the time into seconds and microseconds: 2500 ms become 2 s and 500000 us. For a
    // negative time this value is not used, as select gets a null pointer and waits without limit.
    timeval limit{};
    limit.tv_sec = milliseconds / 1000;
    limit.tv_usec = milliseconds % 1000 * 1000;
    if (::select(0, &readable, &writable, &failed, milliseconds < 0 ? nullptr : &limit) ==
        SOCKET_ERROR) {
        SetErrnoFromSocketError();
        return -1;
    }
    int ready = 0;
    for (std::size_t at = 0; at < count; ++at) {
        SOCKET socket = entries[at].fd;
        // select leaves only the ready sockets in the sets. A refused connect shows up as POLLERR,
        // which counts as ready, so WaitFor returns Ready and WaitConnected then gets the reason
        // from PendingError.
        entries[at].revents = static_cast<short>((FD_ISSET(socket, &readable) ? POLLIN : 0) |
                                                 (FD_ISSET(socket, &writable) ? POLLOUT : 0) |
                                                 (FD_ISSET(socket, &failed) ? POLLERR : 0));
        // Counts entries, not events, as poll does: a socket both readable and writable adds 1.
        ready += entries[at].revents != 0 ? 1 : 0;
    }
    return ready;
}

bool Socket::Create(int family, SocketError& error) {
    Close();
    if (!StartNetworking()) {
        error = SocketError::Errno(errno);
        return false;
    }
    // The last flag keeps child processes from inheriting the socket, as SOCK_CLOEXEC does across
    // an exec on POSIX systems.
    SOCKET socket =
        ::WSASocketW(family, SOCK_STREAM, IPPROTO_TCP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        return FailWithSocketError(error);
    }
    handle_ = static_cast<NativeHandle>(socket);
    return true;
}

bool Socket::BeginConnect(const SocketAddress& address) {
    if (::connect(Handle(handle_), address.Raw(), address.Length()) == 0) {
        return true;
    }
    // A connect that does not block reports itself under way as "would block".
    if (::WSAGetLastError() == WSAEWOULDBLOCK) {
        return true;
    }
    SetErrnoFromSocketError();
    return false;
}

int Socket::PendingError() const {
    int error = 0;
    int length = sizeof error;
    if (::getsockopt(Handle(handle_), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                     &length) != 0) {
        // Both the pending error and a failure of getsockopt itself are Winsock codes at this
        // point, so one translation below serves both, and 0 still means connected.
        error = ::WSAGetLastError();
    }
    return error == 0 ? 0 : ErrnoOf(static_cast<unsigned long>(error));
}

bool Socket::LimitSendWait(int seconds) {
    // Windows takes this option as a DWORD of milliseconds and not as a timeval: 30 seconds are
    // passed as 30000.
    DWORD milliseconds = static_cast<DWORD>(seconds) * 1000;
    if (::setsockopt(Handle(handle_), SOL_SOCKET, SO_SNDTIMEO,
                     reinterpret_cast<const char*>(&milliseconds), sizeof milliseconds) != 0) {
        SetErrnoFromSocketError();
        return false;
    }
    return true;
}

bool Socket::SetBlocking(bool blocking) {
    // FIONBIO asks for the opposite of the parameter: nonzero switches waiting off.
    u_long nonBlocking = blocking ? 0 : 1;
    if (::ioctlsocket(Handle(handle_), FIONBIO, &nonBlocking) != 0) {
        SetErrnoFromSocketError();
        return false;
    }
    return true;
}

ssize_t Socket::SendOnce(const char* data, std::size_t size) {
    // Windows raises no signal for a broken connection; one send takes at most INT_MAX.
    int part = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    int sent = ::send(Handle(handle_), data, part, 0);
    if (sent == SOCKET_ERROR) {
        SetErrnoFromSocketError();
        return -1;
    }
    return sent;
}

bool Socket::PeerAddress(SocketAddress& address, SocketError& error) const {
    // The length is both input and output: it must offer the whole storage before the call and
    // holds the peer address's real size afterwards.
    address.Length() = sizeof(sockaddr_storage);
    return ::getpeername(Handle(handle_), address.Raw(), &address.Length()) == 0 ||
           FailWithSocketError(error);
}

ssize_t Socket::ReceiveWith(void* data, std::size_t size, bool peek, SocketError& error) {
    // Winsock's recv has no flag for "do not wait": a connected stream socket that is
    // readable has bytes or the peer's close to give, so a recv after a test of no time
    // does not wait.
    if (!ReadableWithin(0)) {
        // The same kind of answer as a POSIX receive that finds nothing, so
        // SocketError::NothingYet holds here too.
        error = SocketError::Errno(EWOULDBLOCK);
        return -1;
    }
    // recv takes an int, so a larger buffer is filled only in part; a short count is ordinary for
    // a stream, and the caller asks again for more.
    int part = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
    int got = ::recv(Handle(handle_), static_cast<char*>(data), part, peek ? MSG_PEEK : 0);
    if (got == SOCKET_ERROR) {
        FailWithSocketError(error);
        return -1;
    }
    return got;
}

// A SOCKET needs closesocket rather than CloseHandle. Resetting handle_ makes a repeated Close, or
// the destructor after it, do nothing.
void Socket::Close() {
    if (handle_ != kNoHandle) {
        ::closesocket(Handle(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
