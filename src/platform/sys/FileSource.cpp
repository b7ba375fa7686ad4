// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

namespace sys {

FileSource::~FileSource() {
    Close();
}

// An offset equal to size_ is allowed and leaves nothing to read. A refused offset keeps the old
// position.
bool FileSource::Seek(std::uint64_t offset) {
    if (handle_ == kNoHandle || offset > size_) {
        return false;
    }
    position_ = offset;
    return true;
}

// position_ moves only once all bytes are in, so a failed read can be retried, though `data` may
// be partly overwritten.
bool FileSource::Read(void* data, std::size_t size) {
    if (handle_ == kNoHandle || size > Remaining()) {
        return false;
    }
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        long long got = ReadAt(position_ + done, out + done, size - done);
        // Zero fails too: the file has become shorter than the size_ taken at Open.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    position_ += size;
    return true;
}

}  // namespace sys
