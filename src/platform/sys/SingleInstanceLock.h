// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/sys/NativeHandle.h"

namespace sys {

// A named lock that only one process of the user can hold: on POSIX systems an exclusive
// flock on NAME.lock in $XDG_RUNTIME_DIR, or in the given fallback folder when that is
// unset; on Windows the mutex NAME in the session's namespace (Local\NAME), which needs
// no folder. The lock is held until the object is destroyed or the process ends.
class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process holds the lock or the lock file cannot be opened.
    [[nodiscard]] bool Acquire(const std::string& name, const std::string& fallbackFolder);

private:
    NativeHandle handle_ = kNoHandle;
};

}  // namespace sys
