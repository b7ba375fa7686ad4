// SPDX-License-Identifier: MIT
#pragma once

// A TCP port on 127.0.0.1 that nothing listens on right now, or 0 when none could be had.
int FreeLoopbackPort();
