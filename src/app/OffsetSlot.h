// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace app {

// Where the package starts in this executable's own file, as the builder wrote it into
// the slot in the read-only data; 0 for a stub nothing has patched.
std::uint32_t PackageOffset();

}  // namespace app
