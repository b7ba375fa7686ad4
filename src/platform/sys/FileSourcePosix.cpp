// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFilesPosix.h"

namespace sys {

bool FileSource::Open(const std::string& path) {
    Close();
    struct stat info {};
    handle_ = OpenRegularFile(path, O_RDONLY, 0, info);
    if (handle_ == kNoHandle) {
        return false;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    position_ = 0;
    return true;
}

void FileSource::Close() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
    size_ = 0;
    position_ = 0;
}

bool FileSource::Read(void* data, std::size_t size) {
    if (handle_ == kNoHandle || size > Remaining()) {
        return false;
    }
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(static_cast<int>(handle_), out + done, size - done,
                              static_cast<off_t>(position_ + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    position_ += size;
    return true;
}

}  // namespace sys
