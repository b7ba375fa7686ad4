// SPDX-License-Identifier: MIT
#include "pack/InstalledFiles.h"

#include "package/Package.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/Paths.h"

namespace {

// Probes paths built from the program's own folder and returns the first that is a readable file,
// dropping the length the probe also yields.
bool IsReadableFile(const std::string& path) {
    std::int64_t length = 0;
    return sys::ReadableFileLength(path, length);
}

}  // namespace

std::string InstalledFiles::DefaultStubPath() {
    const std::string folder = sys::ProgramFolder();
    const std::string installed = folder + "/" + VERLO_INSTALLED_STUB;
    // The fallback is not probed, so the returned path may name no file.
    return IsReadableFile(installed) ? installed : folder + "/verlo-stub";
}

std::string InstalledFiles::DefaultSkinPath(const std::string& name) {
    // The name becomes part of a path below, so it is checked before it is joined.
    if (!package::Package::IsPlainFileName(name)) {
        return {};
    }
    const std::string folder = sys::ProgramFolder();
    for (const std::string& skins : {folder + "/" + VERLO_INSTALLED_SKINS, folder + "/skins"}) {
        const std::string ini = skins + "/" + name + "/skin.ini";
        if (IsReadableFile(ini)) {
            return ini;
        }
    }
    return {};
}
