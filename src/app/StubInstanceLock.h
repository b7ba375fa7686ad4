// SPDX-License-Identifier: MIT
#pragma once

#include "platform/sys/SingleInstanceLock.h"

namespace app {

// The lock that lets one copy of the stub run at a time, with the window or without:
// "GlobalMutexForVLO" in the runtime folder (or the private temporary folder). Held for
// the life of the object, which the program keeps until it ends.
class StubInstanceLock {
public:
    static constexpr const char* kRefusedCaption = " Error ";
    static constexpr const char* kRefusedText =
        "The mutex failed to be created!  Only one instance of Verlo can run at one time!";

    // False when another copy holds the lock.
    [[nodiscard]] bool Acquire();

private:
    sys::SingleInstanceLock lock_;
};

}  // namespace app
