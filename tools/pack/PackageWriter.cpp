// SPDX-License-Identifier: MIT
#include "pack/PackageWriter.h"

#include "package/PackageFormat.h"

// Turns a package into one byte string: Write puts the header fields first, then the items through
// PutItem, then the packed files. Numbers are 4 bytes, lowest first, and texts are a 4-byte length
// followed by their bytes. Nothing marks or names a field, so the order and width of these calls
// are the format, and a reader must follow them exactly.
void PackageWriter::PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>(value >> shift & 0xff));
    }
}

void PackageWriter::PutText(std::string& out, const std::string& text) {
    // The length counts bytes and no terminator follows: "abc" becomes 03 00 00 00 61 62 63.
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

void PackageWriter::PutItem(std::string& out, const transfer::DownloadItem& item) {
    PutU32(out, static_cast<std::uint32_t>(item.Id));
    PutU32(out, static_cast<std::uint32_t>(item.Index));
    PutText(out, item.Url);
    PutU32(out, static_cast<std::uint32_t>(item.Size));
    // Flags take a single byte, unlike the numbers around them.
    out.push_back(item.ShowFileNameOnly ? 1 : 0);
    PutU32(out, static_cast<std::uint32_t>(item.SpareNumber));
    PutText(out, item.Folder);
    PutU32(out, static_cast<std::uint32_t>(item.Protocol));
    PutText(out, item.User);
    PutText(out, item.Password);
    PutText(out, item.TransferType);
    out.push_back(item.Threaded ? 1 : 0);
    PutU32(out, static_cast<std::uint32_t>(item.AfterDownload));
    PutText(out, item.Comment);
}

std::string PackageWriter::Write(const package::Package& package,
                                 const std::vector<PackedFile>& files) {
    std::string out;
    PutText(out, package.Magic);
    PutU32(out, package.Version);
    PutText(out, package.Title);
    PutText(out, package.Revision);
    PutText(out, package.PackagePassword);
    PutU32(out, package.DestinationKind);
    PutText(out, package.DestinationFolder);
    for (bool flag : {package.ExitWhenDone, package.AutoStart, package.OverwriteWithoutAsking,
                      package.OpenWithoutAsking}) {
        out.push_back(flag ? 1 : 0);
    }
    PutU32(out, package.ListMode);
    PutText(out, package.SkinIniName);
    // Not derived from `files`; StubBuilder::Build sets it to the number of files before it calls
    // Write.
    PutU32(out, static_cast<std::uint32_t>(package.PackedFileCount));
    PutU32(out, static_cast<std::uint32_t>(package.Items.size()));
    for (const auto& item : package.Items) {
        PutItem(out, *item);
    }
    for (const auto& file : files) {
        PutText(out, file.Name);
        PutU32(out, static_cast<std::uint32_t>(file.Data.size()));
        out += file.Data;
    }
    return out;
}
