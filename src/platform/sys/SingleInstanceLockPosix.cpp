// SPDX-License-Identifier: MIT
#include "platform/sys/SingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/sys/OwnFolder.h"

namespace sys {
namespace {

std::string LockFolder(const std::string& fallbackFolder) {
    std::string folder = FolderFromEnvironment("XDG_RUNTIME_DIR");
    if (folder.empty()) {
        folder = fallbackFolder;
    }
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
    }
}

bool SingleInstanceLock::Acquire(const std::string& name, const std::string& fallbackFolder) {
    std::string folder = LockFolder(fallbackFolder);
    if (folder.empty()) {
        return false;
    }
    std::string path = folder + name + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
    }
    handle_ = fd;
    return true;
}

}  // namespace sys
