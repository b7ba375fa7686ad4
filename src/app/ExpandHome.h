// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace app {

// A folder as a user types it: "~" alone or a leading "~/" stands for the home folder
// ($HOME), as a shell would read it; any other path, or one typed where there is no home
// folder, is returned unchanged.
std::string ExpandHome(const std::string& path);

}  // namespace app
