// SPDX-License-Identifier: MIT
#include "platform/sys/ProcessStart.h"

#include <csignal>

namespace sys {

void PrepareProcess() {
    ::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace sys
