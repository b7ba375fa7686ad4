// SPDX-License-Identifier: MIT
#include "platform/sys/AppendFile.h"

#include <algorithm>
#include <cerrno>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {
namespace {

// Others may read the file, and rename or delete it as POSIX systems let them, but not
// write to it: an open for writing while this one holds the file is a sharing violation.
constexpr DWORD kShareHeld = FILE_SHARE_READ | FILE_SHARE_DELETE;

HANDLE OpenHeld(const std::string& path, DWORD disposition, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE file = OpenRegularFile(path, GENERIC_WRITE, disposition, true, info, kShareHeld);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_SHARING_VIOLATION) {
        errno = EWOULDBLOCK;
    }
    return file;
}

}  // namespace

bool AppendFile::Open(const std::string& path) {
    Close();
    BY_HANDLE_FILE_INFORMATION info{};
    HANDLE file = OpenHeld(path, OPEN_ALWAYS, info);
    if (file != INVALID_HANDLE_VALUE && info.nNumberOfLinks != 1) {
        // Appending would change what another name holds: this name is deleted (any other
        // name keeps its file) and a new file is made under it.
        ::CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
        if (::DeleteFileW(ToUtf16(path).c_str())) {
            file = OpenHeld(path, CREATE_NEW, info);
        } else {
            SetErrnoFromLastError();
        }
    }
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    handle_ = ToNativeHandle(file);
    path_ = path;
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

bool AppendFile::Truncate(std::int64_t length) {
    if (handle_ == kNoHandle) {
        errno = EBADF;
        return false;
    }
    LARGE_INTEGER end{};
    end.QuadPart = length;
    if (!::SetFilePointerEx(ToHandle(handle_), end, nullptr, FILE_BEGIN) ||
        !::SetEndOfFile(ToHandle(handle_))) {
        SetErrnoFromLastError();
        return false;
    }
    return true;
}

bool AppendFile::NamesOpenFile() const {
    // The file index and the volume say which file a handle is, as device and inode do.
    BY_HANDLE_FILE_INFORMATION open{};
    BY_HANDLE_FILE_INFORMATION named{};
    if (handle_ == kNoHandle || !::GetFileInformationByHandle(ToHandle(handle_), &open)) {
        return false;
    }
    HANDLE file = OpenRegularFile(path_, FILE_READ_ATTRIBUTES, OPEN_EXISTING, true, named);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return named.dwVolumeSerialNumber == open.dwVolumeSerialNumber &&
           named.nFileIndexHigh == open.nFileIndexHigh && named.nFileIndexLow == open.nFileIndexLow;
}

void AppendFile::Close() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
        handle_ = kNoHandle;
    }
}

}  // namespace sys
