// SPDX-License-Identifier: MIT
#include "app/StubInstanceLock.h"

#include <string>

#include "platform/sys/PrivateTempFolder.h"

namespace app {

bool StubInstanceLock::Acquire() {
    std::string lockFolder;
    std::string ignored;
    sys::PrivateLockFolder(lockFolder, ignored);
    return lock_.Acquire("GlobalMutexForVLO", lockFolder);
}

}  // namespace app
