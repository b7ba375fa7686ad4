#pragma once

#include <string>
#include <vector>

#include "pack/PackageWriter.h"
#include "package/CPackage.h"

// Small packages for tests: a valid header with one item and a skin INI, which each test
// changes where it matters.
struct TestPackage {
    TestPackage();

    CDownloadItem& AddItem(const std::string& url);
    std::string Bytes() const { return PackageWriter::Write(Header, Files); }

    CPackage Header;
    std::vector<PackedFile> Files;
};
