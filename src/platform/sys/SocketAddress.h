// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// The socket types this header names, without Winsock's header, which brings all of
// <windows.h> with it. Winsock's <ws2tcpip.h> declares the same socklen_t.
#ifdef _WIN32
struct sockaddr;
typedef int socklen_t;
#else
#include <sys/socket.h>
#endif

namespace sys {

// One IPv4 or IPv6 socket address with its port, as the resolver or the kernel gives it.
class SocketAddress {
public:
    // The size and alignment of the system's sockaddr_storage, which the address is held in.
    static constexpr std::size_t kStorageSize = 128;
    static constexpr std::size_t kStorageAlignment = 8;

    SocketAddress() = default;
    SocketAddress(const sockaddr* address, socklen_t length);

    int Family() const;
    int Port() const;
    void SetPort(int port);
    // The numeric address without the port: "127.0.0.1", "::1".
    std::string Text() const;

    const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(storage_); }
    sockaddr* Raw() { return reinterpret_cast<sockaddr*>(storage_); }
    socklen_t Length() const { return length_; }
    socklen_t& Length() { return length_; }

private:
    alignas(kStorageAlignment) unsigned char storage_[kStorageSize] = {};
    socklen_t length_ = sizeof storage_;
};

}  // namespace sys
