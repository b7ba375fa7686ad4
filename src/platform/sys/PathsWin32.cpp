// SPDX-License-Identifier: MIT
#include "platform/sys/Paths.h"

#include <windows.h>

#include "platform/sys/Utf16Win32.h"

namespace sys {

std::string OwnExecutablePath() {
    // The buffer grows until the whole name fits (Windows cuts it otherwise).
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        DWORD length =
            ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        if (length < buffer.size()) {
            buffer.resize(length);
            return ToUtf8(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::size_t LastSeparator(const std::string& path) {
    return path.find_last_of("/\\");
}

}  // namespace sys
