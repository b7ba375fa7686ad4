// SPDX-License-Identifier: MIT
#include "platform/sys/LocalFilesWin32.h"

#include <cerrno>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/Utf16Win32.h"

// <windows.h> names MoveFileW "MoveFile"; here it is the function of this library.
#undef MoveFile

#include "platform/sys/LocalFiles.h"

namespace sys {

HANDLE OpenRegularFile(const std::string& path, DWORD access, DWORD disposition, bool noFollow,
                       BY_HANDLE_FILE_INFORMATION& info, DWORD share) {
    // Without noFollow, CreateFileW goes through a link, and the checks below see its target.
    DWORD flags = FILE_ATTRIBUTE_NORMAL | (noFollow ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE file =
        ::CreateFileW(ToUtf16(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return INVALID_HANDLE_VALUE;
    }
    // Each refusal only notes its error, so that the handle is closed in one place and errno is
    // set after CloseHandle. The file type comes first, because the information asked for next is
    // meant for files on a disk.
    int failure = 0;
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        failure = EINVAL;
    } else if (!::GetFileInformationByHandle(file, &info)) {
        failure = ErrnoOf(::GetLastError());
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        // Tested before the folder attribute: a junction has both, and would otherwise give
        // EINVAL.
        failure = ELOOP;
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        failure = EINVAL;
    }
    if (failure != 0) {
        ::CloseHandle(file);
        errno = failure;
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

bool MoveFile(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target is refused.
    if (::MoveFileExW(ToUtf16(from).c_str(), ToUtf16(to).c_str(), 0)) {
        return true;
    }
    SetErrnoFromLastError();
    return false;
}

bool RemoveFile(const std::string& path) {
    // DeleteFileW does not delete folders, and it refuses a read-only file.
    if (::DeleteFileW(ToUtf16(path).c_str())) {
        return true;
    }
    SetErrnoFromLastError();
    return false;
}

bool CreateFolder(const std::string& path) {
    std::wstring wide = ToUtf16(path);
    if (::CreateDirectoryW(wide.c_str(), nullptr)) {
        return true;
    }
    // Read at once, before GetFileAttributesW below can replace it.
    DWORD code = ::GetLastError();
    if (code != ERROR_ALREADY_EXISTS) {
        errno = ErrnoOf(code);
        return false;
    }
    DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it must be ruled
    // out before that bit is tested.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return true;
    }
    errno = ENOTDIR;
    return false;
}

bool PathExists(const std::string& path) {
    return ::GetFileAttributesW(ToUtf16(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace sys
