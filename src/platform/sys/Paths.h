// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The running executable's own file, from /proc/self/exe.
std::string OwnExecutablePath();
// Text before the last '/' of a path; empty when it has none.
std::string FolderOf(const std::string& path);
// Text after the last '/' of a path; the whole path when it has none.
std::string FileNameOf(const std::string& path);
// The file name without its folder and without its last extension ("a/setup.bin" gives "setup").
std::string StemOf(const std::string& path);
// The folder of the running executable, without a trailing '/'.
std::string ProgramFolder();

}  // namespace sys
