// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFiles.h"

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
    fd_ = fd;
    return true;
}

std::int64_t AppendFile::Length() const {
    struct stat info {};
    if (fd_ < 0) {
        errno = EBADF;
        return -1;
    }
    if (::fstat(fd_, &info) != 0) {
        return -1;
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::size_t AppendFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t written = ::write(fd_, bytes + done, size - done);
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
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return ::ftruncate(fd_, 0) == 0;
}

void AppendFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace sys
