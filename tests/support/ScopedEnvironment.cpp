// SPDX-License-Identifier: MIT
#include "support/ScopedEnvironment.h"

#include <stdlib.h>

// Copies the old value before changing it; `had_` tells a variable that was unset from an empty
// one.
ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
    const char* old = ::getenv(name);
    had_ = old != nullptr;
    if (had_) {
        old_ = old;
    }
    Set(name, value);
}

ScopedEnvironment::~ScopedEnvironment() {
    Set(name_, had_ ? old_.c_str() : nullptr);
}
