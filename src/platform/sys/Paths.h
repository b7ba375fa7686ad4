// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace sys {

// The running executable's own file: /proc/self/exe, or on Windows the module's file name.
std::string OwnExecutablePath();
// The position of the last folder separator in a path ('/', on Windows also '\'); npos
// when it has none.
std::size_t LastSeparator(const std::string& path);
// Text before the last separator of a path; empty when it has none.
std::string FolderOf(const std::string& path);
// Text after the last separator of a path; the whole path when it has none.
std::string FileNameOf(const std::string& path);
// The file name without its folder and without its last extension ("a/setup.bin" gives "setup").
std::string StemOf(const std::string& path);
// The folder of the running executable, without a trailing separator.
std::string ProgramFolder();

}  // namespace sys
