// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// Opens a file with the desktop's default application for its kind, in `workingFolder`
// (empty: this program's own): xdg-open, started without a shell, on Linux; ShellExecuteW
// on Windows. True when it was started, which says nothing about how it went.
bool OpenWithDefaultApplication(const std::string& path, const std::string& workingFolder);

}  // namespace sys
