// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/PackageWriter.h"
#include "package/Package.h"

// Reads header, items and every packed file record from bytes in memory, as the stub
// would; `left` receives the bytes that remain behind the last record.
bool ReadWholePackage(std::string_view bytes, package::Package& package, std::string& error,
                      std::uint64_t* left = nullptr);

// `size` bytes of `fill` with a letter every 997 bytes, so that a download that loses,
// repeats or shifts a piece does not compare equal.
std::string PatternedBody(char fill, std::size_t size);

// Small packages for tests: a valid header with one item and a skin INI, which each test
// changes where it matters.
struct TestPackage {
    TestPackage();

    transfer::DownloadItem& AddItem(const std::string& url);
    std::string Bytes() const { return PackageWriter::Write(Header, Files); }

    package::Package Header;
    std::vector<PackedFile> Files;
};
