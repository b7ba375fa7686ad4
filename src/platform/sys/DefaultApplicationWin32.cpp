// SPDX-License-Identifier: MIT
#include "platform/sys/DefaultApplication.h"

#include <windows.h>
// After <windows.h>, which it builds on.
#include <shellapi.h>

#include "platform/sys/Utf16Win32.h"

namespace sys {

bool OpenWithDefaultApplication(const std::string& path, const std::string& workingFolder) {
    std::wstring folder = ToUtf16(workingFolder);
    HINSTANCE result = ::ShellExecuteW(nullptr, L"open", ToUtf16(path).c_str(), nullptr,
                                       folder.empty() ? nullptr : folder.c_str(), SW_SHOWNORMAL);
    // Values above 32 mean started; the smaller ones are error codes.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace sys
