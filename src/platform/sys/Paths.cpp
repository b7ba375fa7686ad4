// SPDX-License-Identifier: MIT
#include "platform/sys/Paths.h"

namespace sys {

// "/setup" gives an empty text, just as "setup" does, because the separator itself is left out.
std::string FolderOf(const std::string& path) {
    auto separator = LastSeparator(path);
    return separator == std::string::npos ? std::string() : path.substr(0, separator);
}

std::string FileNameOf(const std::string& path) {
    auto separator = LastSeparator(path);
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string StemOf(const std::string& path) {
    std::string name = FileNameOf(path);
    auto dot = name.rfind('.');
    // A leading dot starts a name, not an extension: ".profile" stays whole, while "a.tar.gz"
    // gives "a.tar".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ProgramFolder() {
    // Empty when the executable's path cannot be found.
    return FolderOf(OwnExecutablePath());
}

}  // namespace sys
