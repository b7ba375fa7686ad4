// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "package/Package.h"
#include "transfer/TransferError.h"

namespace sys {
class FileSource;
}  // namespace sys

namespace app {

// The start of a stub before its window shows anything: reads the package behind the
// stub's own file, writes the packed files into the private temporary folder and keeps
// the revision marker that tells a later start whether the package changed (in the
// user's state folder, so that it survives a reboot that empties the temporary folder).
class PackageStartup {
public:
    using ErrorSink = std::function<void(const std::string& text)>;

    PackageStartup(std::string ownPath, ErrorSink showError);

    // True when the package was read and its packed files were written; on failure the
    // errors have been shown and the program is to end with status -1.
    [[nodiscard]] bool OpenPackage();
    // Reads the package's header and items from the stub's own file, leaving `file` at the
    // packed files; writes nothing. False when the file cannot be read there (the reader's
    // error has been shown).
    [[nodiscard]] bool ReadPackage(sys::FileSource& file);
    // False only when the marker stored by the last start names another Revision: then
    // the files on disk are of an older package. A missing or unreadable marker says
    // nothing of them and counts as a match. Unless it matched, the marker is rewritten.
    bool MarkerMatches();
    bool WriteMarker();
    // True when the package's Revision holds more than white space.
    bool HasRevision() const;
    // MarkerFolder, then "revision-", a key made of the package's title and destination,
    // and ".txt".
    std::string MarkerPath() const;

    std::string OwnPath;
    std::unique_ptr<package::Package> Package;
    std::string TempFolder;
    // The user's state folder, or TempFolder when there is none.
    std::string MarkerFolder;
    transfer::TransferError Error;

private:
    bool ReadAndExtract();

    ErrorSink ShowError;
};

}  // namespace app
