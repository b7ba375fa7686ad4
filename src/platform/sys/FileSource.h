// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/sys/ByteSource.h"
#include "platform/sys/NativeHandle.h"

namespace sys {

// Reads a regular file from a position to its end through one read-only descriptor.
class FileSource : public ByteSource {
public:
    FileSource() = default;
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    // Opens the file for reading; false with errno set when it cannot be opened.
    [[nodiscard]] bool Open(const std::string& path);
    // Moves to an absolute offset; false when the offset lies beyond the end of the file.
    [[nodiscard]] bool Seek(std::uint64_t offset);
    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }

    bool Read(void* data, std::size_t size) override;
    std::uint64_t Remaining() const override { return size_ - position_; }

private:
    // One read of up to `size` bytes at `offset`, the system's way: the bytes read, 0 at
    // the end of the file, or -1 with errno set.
    [[nodiscard]] long long ReadAt(std::uint64_t offset, char* out, std::size_t size);

    NativeHandle handle_ = kNoHandle;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

}  // namespace sys
