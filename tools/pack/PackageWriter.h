// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "package/Package.h"

// One file to pack: the name it gets in the temporary folder and its bytes.
struct PackedFile {
    std::string Name;
    std::string Data;
};

// Serialises a package: the header fields and items of `package` (its PackedFileCount
// is written as it stands, so that tests can write inconsistent packages), then the
// packed files.
class PackageWriter {
public:
    static std::string Write(const package::Package& package, const std::vector<PackedFile>& files);

private:
    static void PutU32(std::string& out, std::uint32_t value);
    static void PutText(std::string& out, const std::string& text);
    static void PutItem(std::string& out, const transfer::DownloadItem& item);
};
