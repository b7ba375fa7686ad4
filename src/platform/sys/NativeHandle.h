// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace sys {

// What the system gives for an open file or lock: a descriptor on POSIX systems, a HANDLE
// on Windows. kNoHandle (-1, which is also INVALID_HANDLE_VALUE) is none.
using NativeHandle = std::intptr_t;
constexpr NativeHandle kNoHandle = -1;

}  // namespace sys
