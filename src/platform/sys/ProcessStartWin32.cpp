// SPDX-License-Identifier: MIT
#include "platform/sys/ProcessStart.h"

namespace sys {

// A write past a quota or the disk's end fails with an error on Windows already.
void PrepareProcess() {}

}  // namespace sys
