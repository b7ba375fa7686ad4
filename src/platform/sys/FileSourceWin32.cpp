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

bool FileSource::Read(void* data, std::size_t size) {
    if (handle_ == kNoHandle || size > Remaining()) {
        return false;
    }
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // The position goes with each read, as pread's does: the handle's own is not used.
        std::uint64_t at = position_ + done;
        OVERLAPPED place{};
        place.Offset = static_cast<DWORD>(at);
        place.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(ToHandle(handle_), out + done, want, &got, &place)) {
            SetErrnoFromLastError();
            return false;
        }
        if (got == 0) {
            errno = EIO;
            return false;
        }
        done += got;
    }
    position_ += size;
    return true;
}

}  // namespace sys
