// SPDX-License-Identifier: MIT
#include "platform/sys/SpecialFolders.h"

#include <glib.h>

namespace sys {

// Asks GLib for the desktop directory and strips trailing slashes: "/home/u/Desktop//" gives
// "/home/u/Desktop", while a lone "/" stays. `folder` is untouched on failure.
bool DesktopFolder(std::string& folder) {
    const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
    if (desktop == nullptr || desktop[0] == '\0') {
        return false;
    }
    folder = desktop;
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return true;
}

}  // namespace sys
