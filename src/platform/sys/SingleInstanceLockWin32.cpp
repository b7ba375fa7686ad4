// SPDX-License-Identifier: MIT
#include "platform/sys/SingleInstanceLock.h"

#include "platform/sys/LocalFilesWin32.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {

SingleInstanceLock::~SingleInstanceLock() {
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
    }
}

bool SingleInstanceLock::Acquire(const std::string& name, const std::string&) {
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, ToUtf16("Local\\" + name).c_str());
    if (mutex == nullptr) {
        return false;
    }
    // Another process made the mutex first: it holds the lock for as long as it keeps it.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    if (handle_ != kNoHandle) {
        ::CloseHandle(ToHandle(handle_));
    }
    handle_ = ToNativeHandle(mutex);
    return true;
}

}  // namespace sys
