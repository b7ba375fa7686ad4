// SPDX-License-Identifier: MIT
#include "app/MissingPackage.h"

#include <filesystem>

#include "app/OffsetSlot.h"

namespace app {

std::string MissingPackage(const std::string& ownPath) {
    const std::uint32_t offset = PackageOffset();
    if (offset == 0) {
        return ownPath +
               " is the bare stub and carries no package. Build a stub with its package with "
               "verlo-pack build.";
    }
    // The error_code overload reports a failure without throwing; a size that cannot be read then
    // yields the empty result.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(ownPath, error);
    // A size equal to the offset fails too: with offset 1000, a file of 1000 bytes has nothing
    // behind it.
    if (!error && size <= offset) {
        return "The package is missing from " + ownPath +
               ": the file was cut short or stripped after it was built. Build it again with "
               "verlo-pack build.";
    }
    return {};
}

}  // namespace app
