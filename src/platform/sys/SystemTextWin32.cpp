// SPDX-License-Identifier: MIT
#include "platform/sys/SystemText.h"

#include <windows.h>

#include <cstring>
#include <string_view>

#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/Utf16Win32.h"

namespace sys {

// Without the line break Windows' texts end with.
std::string Win32Text(unsigned long code) {
    wchar_t buffer[512];
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, buffer, sizeof buffer / sizeof buffer[0], nullptr);
    while (length > 0 && (buffer[length - 1] == L'\n' || buffer[length - 1] == L'\r' ||
                          buffer[length - 1] == L' ')) {
        --length;
    }
    return ToUtf8(std::wstring(buffer, length));
}

std::string SystemText(int code) {
    DWORD win32Code = Win32CodeOf(code);
    std::string text = win32Code != 0 ? Win32Text(win32Code) : std::string();
    if (text.empty() && code > 0) {
        // Codes Windows has no error of its own for (EIO) take the C library's text.
        const char* plain = std::strerror(code);
        if (plain != nullptr && !std::string_view(plain).starts_with("Unknown error")) {
            text = plain;
        }
    }
    return text;
}

}  // namespace sys
