// SPDX-License-Identifier: MIT
#include "FuzzInput.h"

#include <sys/socket.h>
#include <unistd.h>

namespace {

// More than any reply reader takes, and small enough for the socket's buffer.
constexpr std::size_t kMaxInput = 16 * 1024;

}  // namespace

int SocketWithInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) {
        return -1;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return -1;
    }
    bool written = size == 0 || ::write(ends[0], data, size) == static_cast<ssize_t>(size);
    ::close(ends[0]);
    if (!written) {
        ::close(ends[1]);
        return -1;
    }
    return ends[1];
}
