// SPDX-License-Identifier: MIT
#include "pack/PackageDumper.h"

#include "pack/StubBuilder.h"
#include "package/PackageFormat.h"
#include "package/PrintableText.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/SystemText.h"
#include "platform/sys/WholeFile.h"

namespace {

using package::PrintableText;

// Prints the contents of a built stub or a bare package as text lines. Dump has FindPackage work
// out the package's offset, lets CheckPackageIsThere compare it with the file's length, then opens
// the file again as a FileSource, from which the package reads its header and items and after them
// one packed file at a time. Lines are printed as the reading goes on, so a failure at a packed
// file leaves the earlier lines in the output. Passwords pass through Secret, which replaces them
// with a fixed word.
std::string Secret(const std::string& text) {
    return text.empty() ? "" : "(set)";
}

// The 4 little-endian offset bytes at `at`; 0 when they lie beyond the end.
std::uint64_t OffsetAt(const std::string& bytes, std::size_t at) {
    std::uint64_t offset = 0;
    for (int i = 3; i >= 0 && at + 4 <= bytes.size(); --i) {
        // Starts with the highest byte: 00 10 02 00 becomes 0x00021000, which is 135168. The cast
        // keeps bytes from 0x80 up from being sign-extended into the higher bits.
        offset = offset << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return offset;
}

// Where the stub part of a built stub ends: at the package its first slot tag points to.
// The packed files after it may hold the tag too; only the stub part must hold it once.
std::size_t StubPartSize(const std::string& bytes) {
    const std::string tag(package::format::kOffsetSlotTag);
    std::size_t first = bytes.find(tag);
    if (first == std::string::npos) {
        return bytes.size();
    }
    std::uint64_t offset = OffsetAt(bytes, first + tag.size());
    // An offset at or before the tag, or beyond the end, cannot mark the end of the stub part, so
    // the whole file counts. With the tag at 5000 in a file of 90000 bytes, 80000 is accepted,
    // while 0 and 95000 both give 90000.
    return offset > first && offset <= bytes.size() ? static_cast<std::size_t>(offset)
                                                    : bytes.size();
}

}  // namespace

// Fails only when the file cannot be read. Offset 0 stands for a bare package and also for a file
// without a usable slot; in the second case it is left to Package::Read to judge the bytes.
bool PackageDumper::FindPackage(const std::string& path, std::uint64_t& offset,
                                std::string& error) {
    std::string bytes;
    if (!sys::ReadWholeFile(path, bytes)) {
        error = path + ": " + sys::SystemText(errno);
        return false;
    }
    offset = 0;
    // A package begins with its magic as PackageWriter::PutText writes it, a 4-byte length and
    // then the text, hence the comparison at 4. The size test comes first because compare throws
    // when its position lies beyond the end.
    bool barePackage =
        bytes.size() >= 4 + package::format::kMagic.size() &&
        bytes.compare(4, package::format::kMagic.size(), package::format::kMagic) == 0;
    std::size_t offsetAt = 0;
    // A bare package is not searched for a slot, since a file packed in it may contain the tag.
    if (!barePackage && StubBuilder::FindOffsetSlot(
                            std::string_view(bytes).substr(0, StubPartSize(bytes)), offsetAt)) {
        offset = OffsetAt(bytes, offsetAt);
    }
    return true;
}

void PackageDumper::PrintHeader(const package::Package& p, std::ostream& out) {
    // Text read from the package goes through PrintableText, so that control characters or line
    // breaks in it cannot upset the one line per field.
    out << "Magic: " << PrintableText(p.MagicRead) << "\n"
        << "Version: " << p.Version << "\n"
        << "Title: " << PrintableText(p.Title) << "\n"
        << "Revision: " << PrintableText(p.Revision) << "\n"
        << "PackagePassword: " << Secret(p.PackagePassword) << "\n"
        << "DestinationKind: " << p.DestinationKind << "\n"
        << "DestinationFolder: " << PrintableText(p.DestinationFolder) << "\n"
        << "ExitWhenDone: " << p.ExitWhenDone << "\n"
        << "AutoStart: " << p.AutoStart << "\n"
        << "OverwriteWithoutAsking: " << p.OverwriteWithoutAsking << "\n"
        << "OpenWithoutAsking: " << p.OpenWithoutAsking << "\n"
        << "ListMode: " << p.ListMode << "\n"
        << "SkinIniName: " << PrintableText(p.SkinIniName) << "\n"
        << "PackedFileCount: " << p.PackedFileCount << "\n"
        << "ItemCount: " << p.Items.size() << "\n";
}

void PackageDumper::PrintItem(const transfer::DownloadItem& item, int number, std::ostream& out) {
    std::string prefix = "Item" + std::to_string(number) + ".";
    // Shows signed fields as the unsigned 32-bit numbers PackageWriter stores: -1 appears as
    // 4294967295.
    auto u32 = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    out << prefix << "Id: " << item.Id << "\n"
        << prefix << "Index: " << u32(item.Index) << "\n"
        << prefix << "Url: " << PrintableText(item.Url) << "\n"
        << prefix << "Size: " << item.Size << "\n"
        << prefix << "ShowFileNameOnly: " << item.ShowFileNameOnly << "\n"
        << prefix << "SpareNumber: " << u32(item.SpareNumber) << "\n"
        << prefix << "Folder: " << PrintableText(item.Folder) << "\n"
        << prefix << "Protocol: " << u32(item.Protocol) << "\n"
        << prefix << "User: " << PrintableText(item.User) << "\n"
        << prefix << "Password: " << Secret(item.Password) << "\n"
        << prefix << "TransferType: " << PrintableText(item.TransferType) << "\n"
        << prefix << "Threaded: " << item.Threaded << "\n"
        << prefix << "AfterDownload: " << u32(item.AfterDownload) << "\n"
        << prefix << "Comment: " << PrintableText(item.Comment) << "\n";
}

bool PackageDumper::CheckPackageIsThere(const std::string& path, std::uint64_t offset,
                                        std::string& error) {
    std::int64_t length = 0;
    // Offset 0 has nothing to compare, and a file whose length cannot be had is left for Dump to
    // report when it opens it. An offset equal to the length is already refused, as no byte of a
    // package would follow.
    if (offset == 0 || !sys::ReadableFileLength(path, length) ||
        offset < static_cast<std::uint64_t>(length)) {
        return true;
    }
    // strip rewrites an executable from its sections and drops the data after them, the
    // package too; the offset slot still holds the length the stub had when it was built.
    error = path + ": the package should start at byte " + std::to_string(offset) +
            " but the file has " + std::to_string(length) +
            " bytes: the package was cut off after building, probably by strip. Strip the " +
            "stub before building, never after, and build it again";
    return false;
}

bool PackageDumper::Dump(const std::string& path, std::ostream& out, std::string& error) {
    std::uint64_t offset = 0;
    if (!FindPackage(path, offset, error) || !CheckPackageIsThere(path, offset, error)) {
        return false;
    }
    sys::FileSource file;
    if (!file.Open(path) || !file.Seek(offset)) {
        error = path + ": cannot read the package";
        return false;
    }
    package::Package package;
    if (!package.Read(file, error)) {
        return false;
    }
    PrintHeader(package, out);
    for (std::size_t i = 0; i < package.Items.size(); ++i) {
        PrintItem(*package.Items[i], static_cast<int>(i + 1), out);
    }
    for (std::int32_t i = 1; i <= package.PackedFileCount; ++i) {
        std::string data;
        // The call takes no index: each one reads the next file from the source, so the files must
        // be read in order and none skipped.
        if (!package.ReadPackedFile(file, data, error)) {
            return false;
        }
        out << "File" << i << ".Name: " << PrintableText(package.LastExtractedName) << "\n"
            << "File" << i << ".Length: " << data.size() << "\n";
        // Checked after printing, so that a refused name can still be seen in the output.
        if (!package.CheckPackedName(error)) {
            return false;
        }
    }
    // A stub refuses a package without its skin: what dump shows must not pass for one
    // that works.
    if (package.PackedFileCount < 1) {
        error = "Error opening " + path + " to extract package.";
        return false;
    }
    return true;
}
