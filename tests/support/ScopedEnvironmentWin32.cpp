// SPDX-License-Identifier: MIT
#include <stdlib.h>

#include "platform/sys/Utf16Win32.h"
#include "support/ScopedEnvironment.h"

// _wputenv_s changes the C library's copy of the environment and Windows' own, so that
// both _wgetenv and GetTempPathW see the change; an empty value removes the variable.
void ScopedEnvironment::Set(const char* name, const char* value) {
    ::_wputenv_s(sys::ToUtf16(name).c_str(), sys::ToUtf16(value != nullptr ? value : "").c_str());
}
