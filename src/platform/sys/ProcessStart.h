// SPDX-License-Identifier: MIT
#pragma once

namespace sys {

// What a program sets up at its start, before any file is written: on POSIX systems a
// write past the file size limit (RLIMIT_FSIZE) fails with EFBIG, so that the program
// reports it as a write error, instead of ending the program by SIGXFSZ. Windows has no
// such signal; there it does nothing.
void PrepareProcess();

}  // namespace sys
