// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFilesPosix.h"

namespace sys {

AppendFile::~AppendFile() {
    Close();
}

bool AppendFile::Open(const std::string& path) {
    Close();
    struct stat info {};
    int fd = OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, 0666, info);
    if (fd >= 0 && (info.st_nlink != 1 || info.st_uid != ::getuid())) {
        // Appending would change what another name, or another user, holds: this name is
        // unlinked (any other name keeps its file) and a new file is made under it.
        ::close(fd);
        fd = ::unlink(path.c_str()) == 0
                 ? OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW, 0666,
                                   info)
                 : -1;
    }
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    return true;
}

std::int64_t AppendFile::Length() const {
    struct stat info {};
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return -1;
    }
    if (::fstat(static_cast<int>(handle_), &info) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::size_t AppendFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t written = ::write(static_cast<int>(handle_), bytes + done, size - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            if (written == 0) {
                errno = ENOSPC;
            }
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

bool AppendFile::Truncate() {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    return ::ftruncate(static_cast<int>(handle_), 0) == 0;
}

void AppendFile::Close() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
