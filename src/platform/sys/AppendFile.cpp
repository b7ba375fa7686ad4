#include "platform/sys/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

AppendFile::~AppendFile() {
    Close();
}

bool AppendFile::Open(const std::string& path) {
    Close();
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; it is dropped once the file
    // is known to be a regular one.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        return false;
    }
    struct stat info {};
    int failure = 0;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (!S_ISREG(info.st_mode)) {
        failure = EINVAL;
    } else if (::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::close(fd);
        errno = failure;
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
