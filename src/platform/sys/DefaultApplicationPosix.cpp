// SPDX-License-Identifier: MIT
#include "platform/sys/DefaultApplication.h"

#include <glib.h>

namespace sys {

// Starts xdg-open, looked up in PATH, with the file's path as its single argument, and returns
// without waiting for it to end.
bool OpenWithDefaultApplication(const std::string& path, const std::string& workingFolder) {
    gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(path.c_str()), nullptr};
    GError* error = nullptr;
    bool started =
        g_spawn_async(workingFolder.empty() ? nullptr : workingFolder.c_str(), argv, nullptr,
                      G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error) != 0;
    // GLib allocates the error when the start fails, and it is the caller's to free.
    if (error != nullptr) {
        g_error_free(error);
    }
    return started;
}

}  // namespace sys
