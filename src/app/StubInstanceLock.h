// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/sys/SingleInstanceLock.h"

namespace app {

// The lock that lets one copy of the stub run at a time, with the window or without:
// "GlobalMutexForVLO" in the user's private lock folder, the same folder in every session
// of the user whatever runtime folder a session has. Held for the life of the object,
// which the program keeps until it ends.
class StubInstanceLock {
public:
    static constexpr const char* kRefusedCaption = " Error ";
    static constexpr const char* kRefusedText =
        "The mutex failed to be created!  Only one instance of Verlo can run at one time!";

    // False with `refusal` set when the lock is not taken: kRefusedText when another copy
    // holds it, otherwise what keeps the lock folder or file from being used.
    [[nodiscard]] bool Acquire(std::string& refusal);

private:
    sys::SingleInstanceLock lock_;
};

}  // namespace app
