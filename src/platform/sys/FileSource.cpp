// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

namespace sys {

FileSource::~FileSource() {
    Close();
}

bool FileSource::Seek(std::uint64_t offset) {
    if (handle_ == kNoHandle || offset > size_) {
        return false;
    }
    position_ = offset;
    return true;
}

}  // namespace sys
