// SPDX-License-Identifier: MIT
#include "app/PackageStartup.h"

#include <cerrno>
#include <cstdio>

#include "app/OffsetSlot.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/OwnFolder.h"
#include "platform/sys/PrivateTempFolder.h"
#include "platform/sys/ReplacingFile.h"
#include "platform/sys/TrimmedText.h"

namespace app {

namespace {

// A name for the package that stays the same across its revisions and whatever the stub
// file is called: a 64-bit FNV-1a hash of its title and destination, in hex.
std::string PackageKey(const package::Package& package) {
    std::string identity = package.Title + '\0' + std::to_string(package.DestinationKind) + '\0' +
                           package.DestinationFolder;
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char byte : identity) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

}  // namespace

PackageStartup::PackageStartup(std::string ownPath, ErrorSink showError)
    : OwnPath(std::move(ownPath)), ShowError(std::move(showError)) {}

bool PackageStartup::OpenPackage() {
    if (ReadAndExtract()) {
        return true;
    }
    ShowError("Error opening " + OwnPath + " to extract package.");
    return false;
}

bool PackageStartup::ReadAndExtract() {
    std::string error;
    if (!sys::PrivateTempFolder(TempFolder, error)) {
        ShowError(error);
        return false;
    }
    // The marker must outlive the temporary folder, which a reboot may empty; without a
    // state folder it stays beside the packed files.
    if (!sys::StateFolder(MarkerFolder, error)) {
        MarkerFolder = TempFolder;
    }
    sys::FileSource file;
    if (!ReadPackage(file) || Package->PackedFileCount < 1) {
        return false;
    }
    if (!Package->ExtractPackedFiles(file, Package->PackedFileCount, TempFolder, error)) {
        ShowError(error);
        return false;
    }
    return true;
}

bool PackageStartup::ReadPackage(sys::FileSource& file) {
    if (!file.Open(OwnPath) || !file.Seek(PackageOffset())) {
        return false;
    }
    Package = std::make_unique<package::Package>();
    std::string error;
    if (!Package->Read(file, error)) {
        ShowError(error);
        return false;
    }
    return true;
}

bool PackageStartup::HasRevision() const {
    return !sys::Trimmed(Package->Revision).empty();
}

std::string PackageStartup::MarkerPath() const {
    return MarkerFolder + "revision-" + PackageKey(*Package) + ".txt";
}

// Only a marker that names another revision tells that the files on disk belong to an
// older package; without one (a first start, a cleaned state folder, a marker that cannot
// be read) nothing is known of them, and discarding them could lose a file that its
// server no longer has.
bool PackageStartup::MarkerMatches() {
    sys::FileSource file;
    std::string stored;
    bool read = file.Open(MarkerPath()) && Package->ReadText(file, stored);
    if (read && sys::Trimmed(stored) == sys::Trimmed(Package->Revision)) {
        return true;
    }
    WriteMarker();
    return !read;
}

bool PackageStartup::WriteMarker() {
    sys::ReplacingFile file;
    if (!file.Open(MarkerPath(), 0600) || !package::Package::WriteText(file, Package->Revision) ||
        !file.Commit()) {
        int code = errno;
        Error = transfer::TransferError::System(code, "Error creating " + MarkerPath() + "- ");
        std::string text;
        Error.Compose(text);
        ShowError(text);
        return false;
    }
    return true;
}

}  // namespace app
