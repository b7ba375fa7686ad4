// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFilesPosix.h"

namespace sys {
namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW;
// Opens that found the name replaced between the open and the lock, before giving up.
constexpr int kOpenTries = 8;

bool NamesFile(const std::string& path, int fd) {
    struct stat named {};
    struct stat open {};
    return ::lstat(path.c_str(), &named) == 0 && ::fstat(fd, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Opens the file under `path` and takes its exclusive lock; -1 with errno set otherwise
// (EWOULDBLOCK: another holds the lock). A holder that moved or removed the file between
// this open and this lock leaves a file no one will look for: the name is opened again.
int OpenLocked(const std::string& path, int flags, struct stat& info) {
    for (int tries = 0; tries < kOpenTries; ++tries) {
        int fd = OpenRegularFile(path, flags, 0666, info);
        if (fd < 0) {
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int failure = errno;
            ::close(fd);
            errno = failure;
            return -1;
        }
        if (NamesFile(path, fd)) {
            return fd;
        }
        ::close(fd);
    }
    errno = EWOULDBLOCK;
    return -1;
}

}  // namespace

bool AppendFile::Open(const std::string& path) {
    Close();
    struct stat info {};
    int fd = OpenLocked(path, kAppendFlags, info);
    if (fd >= 0 && (info.st_nlink != 1 || info.st_uid != ::getuid())) {
        // Appending would change what another name, or another user, holds: this name is
        // unlinked (any other name keeps its file) and a new file is made under it.
        ::close(fd);
        fd = ::unlink(path.c_str()) == 0 ? OpenLocked(path, kAppendFlags | O_EXCL, info) : -1;
    }
    if (fd < 0) {
        return false;
    }
    handle_ = fd;
    path_ = path;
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

bool AppendFile::Truncate(std::int64_t length) {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    return ::ftruncate(static_cast<int>(handle_), static_cast<off_t>(length)) == 0;
}

bool AppendFile::NamesOpenFile() const {
    return handle_ != kNoHandle && NamesFile(path_, static_cast<int>(handle_));
}

void AppendFile::Close() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
