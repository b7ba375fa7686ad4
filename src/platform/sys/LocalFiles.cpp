// SPDX-License-Identifier: MIT
#include "platform/sys/LocalFiles.h"

#include "platform/sys/FileSource.h"

namespace sys {

bool ReadableFileLength(const std::string& path, std::int64_t& length) {
    FileSource file;
    if (!file.Open(path)) {
        return false;
    }
    // Nothing has been read yet, so what remains is the whole length. The destructor closes the
    // file on return.
    length = static_cast<std::int64_t>(file.Remaining());
    return true;
}

}  // namespace sys
