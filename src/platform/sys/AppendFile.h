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
//
// While it is open the file is held for this object alone: an Open of the same file by
// anyone else, in this process or another, fails with errno EWOULDBLOCK until Close, so
// that two writers never append to one file.
class AppendFile {
public:
    // What MoveTo did.
    enum class Move {
        Moved,
        // The name the file was opened under now names another file: nothing was moved.
        Replaced,
        // The rename failed (errno set): the file stays under its name.
        Failed,
    };

    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // False with errno set when the file cannot be opened (EWOULDBLOCK: another holds it).
    [[nodiscard]] bool Open(const std::string& path);
    // The current length of the file, -1 with errno set on failure.
    [[nodiscard]] std::int64_t Length() const;
    // Appends the bytes; returns how many were written (fewer than `size` with errno set
    // when writing failed).
    std::size_t Write(const void* data, std::size_t size);
    // Cuts the file to its first `length` bytes; false with errno set on failure.
    [[nodiscard]] bool Truncate(std::int64_t length = 0);
    // Renames the open file to `to`, never replacing an existing file, when the name it
    // was opened under still names it; closes it in every case.
    [[nodiscard]] Move MoveTo(const std::string& to);
    // Closes the file, deleting it first when it holds no byte: an empty file keeps
    // nothing worth resuming.
    void CloseDroppingEmpty();
    void Close();
    bool IsOpen() const { return handle_ != kNoHandle; }

private:
    // Whether path_ still names the open file.
    bool NamesOpenFile() const;

    NativeHandle handle_ = kNoHandle;
    std::string path_;
};

}  // namespace sys
