// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// Reads a whole file into `data`; false with errno set when it cannot be read.
[[nodiscard]] bool ReadWholeFile(const std::string& path, std::string& data);

}  // namespace sys
