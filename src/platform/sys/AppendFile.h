// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sys/NativeHandle.h"

namespace sys {

// A regular file opened for appending raw bytes, the way a download is resumed: created
// when missing, never through a symlink, and refused when the name is not a regular file
// (so that a FIFO or device under that name can neither block nor receive the data). A
// file with other hard links or of another owner is not appended to but started anew, so
// that a planted link cannot make the download change some other file.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // False with errno set when the file cannot be opened.
    [[nodiscard]] bool Open(const std::string& path);
    // The current length of the file, -1 with errno set on failure.
    [[nodiscard]] std::int64_t Length() const;
    // Appends the bytes; returns how many were written (fewer than `size` with errno set
    // when writing failed).
    std::size_t Write(const void* data, std::size_t size);
    // Cuts the file to no bytes; false with errno set on failure.
    [[nodiscard]] bool Truncate();
    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }

private:
    NativeHandle handle_ = kNoHandle;
};

}  // namespace sys
