// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>

#include "platform/sys/NativeHandle.h"

namespace sys {

// A HANDLE kept as a NativeHandle, and back.
inline HANDLE ToHandle(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}
inline NativeHandle ToNativeHandle(HANDLE handle) {
    return reinterpret_cast<NativeHandle>(handle);
}

// What others may do with a file while it is open, unless a caller says otherwise.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens `path` with CreateFileW's `access`, `disposition` and `share` mode only when it is a
// regular file on a disk; `info` receives its information. A folder, a pipe or a device under that
// name is refused (errno EINVAL), and with `noFollow` so is a symbolic link or a junction (ELOOP):
// the link itself is opened and looked at, never its target. Returns the handle, or
// INVALID_HANDLE_VALUE with errno set.
HANDLE OpenRegularFile(const std::string& path, DWORD access, DWORD disposition, bool noFollow,
                       BY_HANDLE_FILE_INFORMATION& info, DWORD share = kShareAll);

}  // namespace sys
