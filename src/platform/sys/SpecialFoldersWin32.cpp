// SPDX-License-Identifier: MIT
#include "platform/sys/SpecialFolders.h"

#include <shlobj.h>
#include <windows.h>

#include "platform/sys/Utf16Win32.h"

namespace sys {

// Asks the shell for the desktop path and converts it to UTF-8. The buffer is freed on failure
// too, and `folder` then stays unchanged.
bool DesktopFolder(std::string& folder) {
    PWSTR desktop = nullptr;
    bool found = SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &desktop)) &&
                 desktop[0] != L'\0';
    if (found) {
        folder = ToUtf8(desktop);
    }
    ::CoTaskMemFree(desktop);
    return found;
}

}  // namespace sys
