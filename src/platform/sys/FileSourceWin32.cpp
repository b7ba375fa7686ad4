// SPDX-License-Identifier: MIT
#include "platform/sys/FileSource.h"

#include <algorithm>
#include <cerrno>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"

namespace sys {
bool FileSource::Open(const std::string& path) {
    Close();
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = OpenRegularFile(path, GENERIC_READ, OPEN_EXISTING, false, info);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    handle_ = ToNativeHandle(file);
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967301. The high half is
    // widened before the shift, since a 32-bit value cannot be shifted by 32.
    size_ = static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    position_ = 0;
    return true;
}

void FileSource::Close() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
        handle_ = kNoHandle;
    }
    size_ = 0;
    position_ = 0;
}

long long FileSource::ReadAt(std::uint64_t offset, char* out, std::size_t size) {
    // The position goes with each read, as pread's does: the handle's own is not used.
    OVERLAPPED place{};
    // The cast keeps the low 32 bits: offset 4294967301 becomes Offset 5 and OffsetHigh 1.
    place.Offset = static_cast<DWORD>(offset);
    place.OffsetHigh = static_cast<DWORD>(offset >> 32);
    // ReadFile counts in a DWORD, so one call asks for 1 GiB at most; the loop in Read fetches the
    // rest.
    DWORD want = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(ToHandle(handle_), out, want, &got, &place)) {
        SetErrnoFromLastError();
        return -1;
    }
    // ReadFile reports no error here, so errno is set for the caller that sees Read fail.
    if (got == 0) {
        errno = EIO;
    }
    return got;
}

}  // namespace sys
