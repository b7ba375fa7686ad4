// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The system's description of an errno value; empty when the system knows no such code.
std::string SystemText(int code);

}  // namespace sys
