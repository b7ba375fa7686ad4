// SPDX-License-Identifier: MIT
#include "platform/sys/WholeFile.h"

#include "platform/sys/FileSource.h"

namespace sys {

// Opens the file, sizes `data` to what remains and reads it in one go. A failed open leaves `data`
// untouched; a failed read does not.
bool ReadWholeFile(const std::string& path, std::string& data) {
    FileSource file;
    if (!file.Open(path)) {
        return false;
    }
    data.resize(file.Remaining());
    return file.Read(data.data(), data.size());
}

}  // namespace sys
