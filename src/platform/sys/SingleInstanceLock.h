// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/sys/NativeHandle.h"

namespace sys {

// A named lock that only one process can hold: the file NAME.lock in the given folder,
// held exclusively (an flock on POSIX systems, a handle that shares nothing on Windows).
// The folder alone decides who meets whom, so a caller that wants one lock per user gives
// the same folder in every session of that user. The lock is held until the object is
// destroyed or the process ends.
class SingleInstanceLock {
public:
    SingleInstanceLock() = default;
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False with errno set when the lock is not taken: EWOULDBLOCK when another process
    // holds it, another value when the lock file cannot be opened.
    [[nodiscard]] bool Acquire(const std::string& name, const std::string& folder);

private:
    NativeHandle handle_ = kNoHandle;
};

}  // namespace sys
