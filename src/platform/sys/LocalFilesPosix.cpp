// SPDX-License-Identifier: MIT
#include "platform/sys/LocalFilesPosix.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFiles.h"

namespace sys {

int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& info) {
    // O_CLOEXEC keeps the descriptor out of programs started later by exec.
    int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) {
        return -1;
    }
    // The type is checked on the descriptor, not the path, so the file checked is the file
    // returned. O_NONBLOCK served only the open and is cleared afterwards. The error is kept aside
    // because close may change errno.
    int failure = 0;
    if (::fstat(fd, &info) != 0) {
        failure = errno;
    } else if (!S_ISREG(info.st_mode)) {
        failure = EINVAL;
    } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        ::close(fd);
        errno = failure;
        return -1;
    }
    return fd;
}

bool MoveFile(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // These two mean that the flag is not supported; any other error, such as EEXIST, is final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without RENAME_NOREPLACE: a hard link refuses an existing target too.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    // Until this succeeds both names lead to the same file; if it fails, both stay and the result
    // is false.
    return ::unlink(from.c_str()) == 0;
}

bool RemoveFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool CreateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) {
        return true;
    }
    int saved = errno;
    struct stat info {};
    // stat follows links, so a symlink to a folder counts as a folder. It may also overwrite
    // errno, hence `saved`.
    if (saved == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return true;
    }
    // Something other than a folder holds the name.
    errno = saved == EEXIST ? ENOTDIR : saved;
    return false;
}

bool PathExists(const std::string& path) {
    struct stat info {};
    // Any stat failure gives false, also a parent folder that may not be searched.
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace sys
