// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

#include "package/Package.h"

namespace sys {
class ByteSource;
}  // namespace sys

namespace app {

// What a stub's package holds, as --version, --info and --list print it. Package texts are
// printed with control characters escaped; passwords only as set or unset.
class PackageReport {
public:
    // "Verlo VERSION", then the package's title and revision when there is a package.
    static void PrintVersion(const package::Package* package, std::ostream& out);
    // The header's settings, then every item: its row name, URL, size, protocol, threaded.
    static void PrintInfo(const package::Package& package, std::ostream& out);
    // Reads the packed file records that follow the items from `source` and prints each
    // file's name and size; false with `error` set when a record is cut short or after a
    // name that the start refuses.
    [[nodiscard]] static bool PrintFiles(package::Package& package, sys::ByteSource& source,
                                         std::ostream& out, std::string& error);

private:
    static void PrintItem(const transfer::DownloadItem& item, std::ostream& out);
};

}  // namespace app
