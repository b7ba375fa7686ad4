// SPDX-License-Identifier: MIT
#include "platform/sys/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace sys {

// Uses an flock on NAME.lock as the lock and keeps the descriptor in handle_, since closing it
// gives the lock up. The file itself stays on disk, so its existence says nothing about a holder.
SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
    }
}

bool SingleInstanceLock::Acquire(const std::string& name, const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += name + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int failure = errno;
        ::close(fd);
        errno = failure;
        return false;
    }
    // The old lock goes only now, so a failed Acquire leaves it held.
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
    }
    handle_ = fd;
    return true;
}

}  // namespace sys
