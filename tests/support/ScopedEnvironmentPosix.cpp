// SPDX-License-Identifier: MIT
#include <stdlib.h>

#include "support/ScopedEnvironment.h"

// Sets or replaces the variable; a null value removes it.
void ScopedEnvironment::Set(const char* name, const char* value) {
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
}
