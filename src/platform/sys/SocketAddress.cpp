// SPDX-License-Identifier: MIT
#include "platform/sys/SocketAddress.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/sys/SocketApi.h"

namespace sys {

// Reads and changes a socket address kept as raw bytes, viewing them as the IPv4 or the IPv6
// structure by the family field at their start. The header spells out size and alignment without
// the system's definition; these two checks stop the build where they differ from it.
static_assert(sizeof(sockaddr_storage) == SocketAddress::kStorageSize);
static_assert(alignof(sockaddr_storage) == SocketAddress::kStorageAlignment);

SocketAddress::SocketAddress(const sockaddr* address, socklen_t length)
    : length_(std::min<socklen_t>(length, sizeof storage_)) {
    std::memcpy(&storage_, address, length_);
}

int SocketAddress::Family() const {
    return reinterpret_cast<const sockaddr_storage*>(storage_)->ss_family;
}

int SocketAddress::Port() const {
    if (Family() == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6*>(storage_)->sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in*>(storage_)->sin_port);
}

void SocketAddress::SetPort(int port) {
    // The port is stored in network byte order, and the cast keeps 16 bits: 443 stays 443, but
    // 65536 would become 0.
    auto value = htons(static_cast<std::uint16_t>(port));
    if (Family() == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(storage_)->sin6_port = value;
    } else {
        reinterpret_cast<sockaddr_in*>(storage_)->sin_port = value;
    }
}

std::string SocketAddress::Text() const {
    char text[INET6_ADDRSTRLEN] = {};
    const void* address =
        Family() == AF_INET6
            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(storage_)->sin6_addr)
            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(storage_)->sin_addr);
    // inet_ntop refuses a family it does not know, such as that of a default-constructed address,
    // and the text is then "?".
    return ::inet_ntop(Family(), address, text, sizeof text) != nullptr ? text : "?";
}

}  // namespace sys
