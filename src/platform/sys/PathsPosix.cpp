// SPDX-License-Identifier: MIT
#include "platform/sys/Paths.h"

#include <unistd.h>

#include <climits>

namespace sys {

std::string OwnExecutablePath() {
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the text is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    // Fails, for example, where /proc is not mounted.
    if (length <= 0) {
        return {};
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::size_t LastSeparator(const std::string& path) {
    // A backslash is an ordinary character in POSIX names.
    return path.rfind('/');
}

}  // namespace sys
