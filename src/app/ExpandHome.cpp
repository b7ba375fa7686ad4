// SPDX-License-Identifier: MIT
#include "app/ExpandHome.h"

#include "platform/sys/OwnFolder.h"

namespace app {

std::string ExpandHome(const std::string& path) {
    // Only a bare "~" or a leading "~/" counts, so "~ann/x" comes back as it was typed.
    if (path != "~" && path.rfind("~/", 0) != 0) {
        return path;
    }
    const std::string home = sys::FolderFromEnvironment("HOME");
    return home.empty() ? path : home + path.substr(1);
}

}  // namespace app
