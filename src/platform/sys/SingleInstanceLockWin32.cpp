// SPDX-License-Identifier: MIT
#include "platform/sys/SingleInstanceLock.h"

#include <cerrno>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {

// Treats an open handle to NAME.lock as the lock itself. Acquire opens or creates the file with no
// sharing, and closing the handle lets the next opener in. The file stays on disk, so only an open
// handle counts.
SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
    }
}

bool SingleInstanceLock::Acquire(const std::string& name, const std::string& folder) {
    std::string path = folder;
    if (!path.empty() && path.back() != '\\' && path.back() != '/') {
        path += '\\';
    }
    path += name + ".lock";
    // A handle that shares nothing: every other open of the file fails while it is held.
    HANDLE file =
        ::CreateFileW(ToUtf16(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Looked at before errno is set, because a sharing violation has to come out as
        // EWOULDBLOCK, the value a busy flock gives.
        bool held = ::GetLastError() == ERROR_SHARING_VIOLATION;
        SetErrnoFromLastError();
        if (held) {
            errno = EWOULDBLOCK;
        }
        return false;
    }
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
    }
    handle_ = ToNativeHandle(file);
    return true;
}

}  // namespace sys
