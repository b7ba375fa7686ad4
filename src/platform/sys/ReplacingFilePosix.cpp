// SPDX-License-Identifier: MIT
#include "platform/sys/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/Paths.h"

namespace sys {

// Holds the POSIX half of replacing a file through a temporary sibling. Open fills handle_, path_
// and tempPath_ together, and Commit gives up the handle before the name. A non-empty tempPath_
// means there is still a file to unlink, so Discard can run at any stage and does nothing when
// both are empty.
ReplacingFile::~ReplacingFile() {
    Discard();
}

bool ReplacingFile::Open(const std::string& path, unsigned mode) {
    Discard();
    std::string folder = FolderOf(path);
    // An empty folder becomes ".", as the bare "/.verlo-XXXXXX" would lie in the root; staying in
    // one folder also keeps the rename within one file system.
    std::string pattern = (folder.empty() ? std::string(".") : folder) + "/.verlo-XXXXXX";
    handle_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (handle_ == kNoHandle) {
        return false;
    }
    path_ = path;
    tempPath_ = pattern;
    if (::fchmod(static_cast<int>(handle_), static_cast<mode_t>(mode)) != 0) {
        int saved = errno;
        Discard();
        errno = saved;
        return false;
    }
    return true;
}

long long ReplacingFile::WriteSome(const char* data, std::size_t size) {
    ssize_t written = 0;
    do {
        written = ::write(static_cast<int>(handle_), data, size);
    } while (written < 0 && errno == EINTR);
    return written;
}

bool ReplacingFile::Commit() {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    int fd = static_cast<int>(handle_);
    // Given up before the close, so that Discard after a failure cannot close the same descriptor
    // twice.
    handle_ = kNoHandle;
    if (::close(fd) != 0 || ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        int saved = errno;
        Discard();
        errno = saved;
        return false;
    }
    tempPath_.clear();
    return true;
}

void ReplacingFile::Discard() {
    if (handle_ != kNoHandle) {
        ::close(static_cast<int>(handle_));
        handle_ = kNoHandle;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

}  // namespace sys
