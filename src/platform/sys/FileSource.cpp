// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sys/LocalFiles.h"

namespace sys {

FileSource::~FileSource() {
    Close();
}

bool FileSource::Open(const std::string& path) {
    Close();
    struct stat info {};
    fd_ = OpenRegularFile(path, O_RDONLY, 0, info);
    if (fd_ < 0) {
        return false;
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
    position_ = 0;
    return true;
}

bool FileSource::Seek(std::uint64_t offset) {
    if (fd_ < 0 || offset > size_) {
        return false;
    }
    position_ = offset;
    return true;
}

void FileSource::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    size_ = 0;
    position_ = 0;
}

bool FileSource::Read(void* data, std::size_t size) {
    if (fd_ < 0 || size > Remaining()) {
        return false;
    }
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = ::pread(fd_, out + done, size - done, static_cast<off_t>(position_ + done));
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
