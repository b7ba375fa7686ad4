// SPDX-License-Identifier: MIT
#pragma once

#include <sys/socket.h>

#include <string>

namespace sys {

// One IPv4 or IPv6 socket address with its port, as the resolver or the kernel gives it.
class SocketAddress {
public:
    SocketAddress() = default;
    SocketAddress(const sockaddr* address, socklen_t length);

    int Family() const { return storage_.ss_family; }
    int Port() const;
    void SetPort(int port);
    // The numeric address without the port: "127.0.0.1", "::1".
    std::string Text() const;

    const sockaddr* Raw() const { return reinterpret_cast<const sockaddr*>(&storage_); }
    sockaddr* Raw() { return reinterpret_cast<sockaddr*>(&storage_); }
    socklen_t Length() const { return length_; }
    socklen_t& Length() { return length_; }

private:
    sockaddr_storage storage_{};
    socklen_t length_ = sizeof storage_;
};

}  // namespace sys
