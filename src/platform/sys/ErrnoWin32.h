// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The sys functions report failures in errno on every system, so that the code above them
// is the same on Linux and Windows. On Windows a failed call's GetLastError code is
// translated to the nearest errno value; SystemText translates back to ask Windows for
// its text.

// Sets errno from the calling thread's GetLastError code.
void SetErrnoFromLastError();
// The errno value for a Win32 error code (EIO for codes without a closer one).
int ErrnoOf(unsigned long win32Code);
// The Win32 error code for an errno value; 0 when there is none.
unsigned long Win32CodeOf(int errnoCode);
// Windows' own text for a Win32 or Winsock error code, in the user's language; empty when
// Windows has none.
std::string Win32Text(unsigned long win32Code);

}  // namespace sys
