// SPDX-License-Identifier: MIT
#include "app/StubInstanceLock.h"

#include <cerrno>

#include "platform/sys/PrivateTempFolder.h"
#include "platform/sys/SystemText.h"

namespace app {

namespace {

// Takes the lock in two steps, the folder and then the file in it; the step that fails supplies
// the refusal text.
constexpr const char* kLockName = "GlobalMutexForVLO";

}  // namespace

bool StubInstanceLock::Acquire(std::string& refusal) {
    std::string folder;
    if (!sys::PrivateLockFolder(folder, refusal)) {
        return false;
    }
    if (lock_.Acquire(kLockName, folder)) {
        return true;
    }
    // EWOULDBLOCK means another holder; other errors name the file and the system's reason.
    refusal = errno == EWOULDBLOCK ? kRefusedText
                                   : "Error: cannot use the lock file " + folder + kLockName +
                                         ".lock: " + sys::SystemText(errno);
    return false;
}

}  // namespace app
