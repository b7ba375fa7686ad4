// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <algorithm>
#include <cerrno>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {

AppendFile::~AppendFile() {
    Close();
}

bool AppendFile::Open(const std::string& path) {
    Close();
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = OpenRegularFile(path, GENERIC_WRITE, OPEN_ALWAYS, true, info);
    if (file != INVALID_HANDLE_VALUE && info.nNumberOfLinks != 1) {
        // Appending would change what another name holds: this name is deleted (any other
        // name keeps its file) and a new file is made under it.
        ::CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        if (::DeleteFileW(ToUtf16(path).c_str())) {
            file = OpenRegularFile(path, GENERIC_WRITE, CREATE_NEW, true, info);
        } else {
            SetErrnoFromLastError();
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    handle_ = ToNativeHandle(file);
    return true;
}

std::int64_t AppendFile::Length() const {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return -1;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(ToHandle(handle_), &size)) {
        SetErrnoFromLastError();
        return -1;
    }
    return size.QuadPart;
}

std::size_t AppendFile::Write(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        // An offset of all ones writes at the end of the file, as O_APPEND does.
        OVERLAPPED atEnd{};
        atEnd.Offset = 0xFFFFFFFF;
        atEnd.OffsetHigh = 0xFFFFFFFF;
        DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(ToHandle(handle_), bytes + done, want, &written, &atEnd)) {
            SetErrnoFromLastError();
            break;
        }
        if (written == 0) {
            errno = ENOSPC;
            break;
        }
        done += written;
    }
    return done;
}

bool AppendFile::Truncate() {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(ToHandle(handle_), start, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(ToHandle(handle_))) {
        SetErrnoFromLastError();
        return false;
    }
    return true;
}

void AppendFile::Close() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
