// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

#include "package/Package.h"

// Prints what a package holds, one "Name: value" line per header field, item field and
// packed file. Works on a built stub (the package found through its offset slot) and on
// a bare package file. Passwords are shown only as set or not set.
class PackageDumper {
public:
    [[nodiscard]] static bool Dump(const std::string& path, std::ostream& out, std::string& error);

private:
    static bool FindPackage(const std::string& path, std::uint64_t& offset, std::string& error);
    // False with an error that says what probably happened when a stub's package would
    // start at or after the end of its file.
    static bool CheckPackageIsThere(const std::string& path, std::uint64_t offset,
                                    std::string& error);
    static void PrintHeader(const package::Package& package, std::ostream& out);
    static void PrintItem(const transfer::DownloadItem& item, int number, std::ostream& out);
};
