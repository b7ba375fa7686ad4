// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace app {

// Decimal digits grouped by threes with "," (1234567 gives "1,234,567"), whatever the
// user's locale; a negative number keeps its sign in front.
std::string FormatCount(uint64_t number);
std::string FormatSignedCount(int64_t number);

}  // namespace app
