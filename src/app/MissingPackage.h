// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace app {

// Why the stub's own file carries no package to read, and what to do about it: the file
// is the bare stub (nothing patched its offset slot) or ends before the offset (it was
// cut short or stripped after it was built). Empty when the package's place is there.
std::string MissingPackage(const std::string& ownPath);

}  // namespace app
