// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

#include "platform/sys/NativeHandle.h"

namespace sys {

// Writes a file under a new temporary name in the target's folder and puts it in place
// with one rename on Commit. The target is thus replaced as a whole: a symlink planted
// under its name is replaced, never followed, and a failed write leaves the old file
// as it was. Without Commit the temporary file is removed.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file with the given POSIX mode (Windows files take their
    // folder's permissions); false with errno set on failure.
    [[nodiscard]] bool Open(const std::string& path, unsigned mode);
    // Writes all bytes; false with errno set when not all could be written.
    [[nodiscard]] bool Write(std::string_view bytes);
    // Closes the file and renames it over the target; false with errno set on failure.
    [[nodiscard]] bool Commit();

private:
    void Discard();
    // One write of up to `size` bytes, the system's way: the bytes written, or -1 with
    // errno set.
    [[nodiscard]] long long WriteSome(const char* data, std::size_t size);

    NativeHandle handle_ = kNoHandle;
    std::string path_;
    std::string tempPath_;
};

}  // namespace sys
