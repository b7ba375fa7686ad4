// SPDX-License-Identifier: MIT
#include "platform/sys/ReplacingFile.h"

#include <cerrno>

namespace sys {

bool ReplacingFile::Write(std::string_view bytes) {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    while (!bytes.empty()) {
        // One call may take only part of the bytes; the loop goes on with the rest.
        long long written = WriteSome(bytes.data(), bytes.size());
        if (written <= 0) {
            if (written == 0) {
                // Zero bytes written brings no error of its own, so one is set, and stopping here
                // avoids an endless loop.
                errno = ENOSPC;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace sys
