// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The user's desktop folder from the XDG user dirs, without a trailing '/'.
// False when the system names none. The folder is not created.
bool DesktopFolder(std::string& folder);

}  // namespace sys
