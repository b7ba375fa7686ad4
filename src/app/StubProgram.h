// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "app/StubInstanceLock.h"
#include "platform/host/Host.h"

namespace app {

class DownloadWindow;

// The stub as a program: lets one copy run at a time and shows the download window until
// it closes.
class StubProgram {
public:
    StubProgram(host::Host& desktop, std::string ownPath);

    // Runs the program and answers its exit status: -1 after a failed start or a refused
    // second copy, otherwise the code the window closed with. `shown` (if set) gets the
    // window once it exists, for the desktop's close requests.
    int InitInstance(DownloadWindow** shown = nullptr);

private:
    host::Host& desktop_;
    std::string ownPath_;
    // Held for the life of the process, so that a second copy is refused.
    StubInstanceLock instanceLock_;
};

}  // namespace app
