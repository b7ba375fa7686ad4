// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFilesPosix.h"

namespace sys {

bool FileSource::Open(const std::string& path) {
    // Reopening gives up the earlier descriptor first, which would otherwise leak.
    Close();
    struct stat info {};
    handle_ = OpenRegularFile(path, O_RDONLY, 0, info);
    if (handle_ == kNoHandle) {
        return false;
    }
    // The size is taken once here; bytes appended later are not seen.
    size_ = static_cast<std::uint64_t>(info.st_size);
    position_ = 0;
    return true;
}

void FileSource::Close() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
    // With both at zero, Remaining() is 0 for a closed source.
    size_ = 0;
    position_ = 0;
}

long long FileSource::ReadAt(std::uint64_t offset, char* out, std::size_t size) {
    ssize_t got = 0;
    do {
        // pread leaves the descriptor's own offset alone. A signal before any byte arrives gives
        // EINTR, and the same read is simply repeated.
        got = ::pread(static_cast<int>(handle_), out, size, static_cast<off_t>(offset));
    } while (got < 0 && errno == EINTR);
    return got;
}

}  // namespace sys
