// SPDX-License-Identifier: MIT
#include "platform/sys/PrivateTempFolder.h"

#include <windows.h>

#include "platform/sys/OwnFolder.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {
namespace {

// Makes <the user's temporary folder>\<name>\ the user's own folder.
bool OwnTempFolder(const std::string& name, const std::string& what, std::string& folder,
                   std::string& error) {
    // MAX_PATH + 1 characters hold the longest path GetTempPathW gives, with its terminating zero.
    wchar_t base[MAX_PATH + 1];
    DWORD length = ::GetTempPathW(MAX_PATH + 1, base);
    // Zero means failure. A larger value is the size the buffer would need, and then `base` holds
    // no usable path.
    if (length == 0 || length > MAX_PATH) {
        error = "Error: Windows names no temporary folder for the " + what + ".";
        return false;
    }
    // GetTempPathW ends its path with a backslash, so the name follows directly.
    std::string path = ToUtf8(std::wstring(base, length)) + name;
    if (!MakeOwnFolder(path, what, error)) {
        return false;
    }
    // The name has no separator of its own, so one is added for callers that append file names.
    folder = path + "\\";
    return true;
}

}  // namespace

bool PrivateTempFolder(std::string& folder, std::string& error) {
    return OwnTempFolder("verlo", "temporary folder", folder, error);
}

bool PrivateLockFolder(std::string& folder, std::string& error) {
    // A different name is all that keeps the lock apart from the packed files.
    return OwnTempFolder("verlo-lock", "lock folder", folder, error);
}

}  // namespace sys
