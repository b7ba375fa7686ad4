#include "pack/PackageDumper.h"

#include "pack/StubBuilder.h"
#include "package/PackageFormat.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/SystemText.h"
#include "platform/sys/WholeFile.h"

namespace {

std::string Secret(const std::string& text) {
    return text.empty() ? "" : "(set)";
}

// Texts are shown with every byte outside printable ASCII as \xNN, so that control
// characters in a package cannot act on the terminal.
std::string Escaped(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : text) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            shown += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    return shown;
}

// The 4 little-endian offset bytes at `at`; 0 when they lie beyond the end.
std::uint64_t OffsetAt(const std::string& bytes, std::size_t at) {
    std::uint64_t offset = 0;
    for (int i = 3; i >= 0 && at + 4 <= bytes.size(); --i) {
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
    return offset > first && offset <= bytes.size() ? static_cast<std::size_t>(offset)
                                                    : bytes.size();
}

}  // namespace

bool PackageDumper::FindPackage(const std::string& path, std::uint64_t& offset,
                                std::string& error) {
    std::string bytes;
    if (!sys::ReadWholeFile(path, bytes)) {
        error = path + ": " + sys::SystemText(errno);
        return false;
    }
    offset = 0;
    bool barePackage =
        bytes.size() >= 4 + package::format::kMagic.size() &&
        bytes.compare(4, package::format::kMagic.size(), package::format::kMagic) == 0;
    std::size_t offsetAt = 0;
    if (!barePackage && StubBuilder::FindOffsetSlot(
                            std::string_view(bytes).substr(0, StubPartSize(bytes)), offsetAt)) {
        offset = OffsetAt(bytes, offsetAt);
    }
    return true;
}

void PackageDumper::PrintHeader(const package::Package& p, std::ostream& out) {
    out << "Magic: " << Escaped(p.MagicRead) << "\n"
        << "Version: " << p.Version << "\n"
        << "Title: " << Escaped(p.Title) << "\n"
        << "Revision: " << Escaped(p.Revision) << "\n"
        << "PackagePassword: " << Secret(p.PackagePassword) << "\n"
        << "DestinationKind: " << p.DestinationKind << "\n"
        << "DestinationFolder: " << Escaped(p.DestinationFolder) << "\n"
        << "ExitWhenDone: " << p.ExitWhenDone << "\n"
        << "AutoStart: " << p.AutoStart << "\n"
        << "OverwriteWithoutAsking: " << p.OverwriteWithoutAsking << "\n"
        << "OpenWithoutAsking: " << p.OpenWithoutAsking << "\n"
        << "ListMode: " << p.ListMode << "\n"
        << "SkinIniName: " << Escaped(p.SkinIniName) << "\n"
        << "PackedFileCount: " << p.PackedFileCount << "\n"
        << "ItemCount: " << p.Items.size() << "\n";
}

void PackageDumper::PrintItem(const transfer::DownloadItem& item, int number, std::ostream& out) {
    std::string prefix = "Item" + std::to_string(number) + ".";
    auto u32 = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    out << prefix << "Id: " << item.Id << "\n"
        << prefix << "Index: " << u32(item.Index) << "\n"
        << prefix << "Url: " << Escaped(item.Url) << "\n"
        << prefix << "Size: " << item.Size << "\n"
        << prefix << "ShowFileNameOnly: " << item.ShowFileNameOnly << "\n"
        << prefix << "SpareNumber: " << u32(item.SpareNumber) << "\n"
        << prefix << "Folder: " << Escaped(item.Folder) << "\n"
        << prefix << "Protocol: " << u32(item.Protocol) << "\n"
        << prefix << "User: " << Escaped(item.User) << "\n"
        << prefix << "Password: " << Secret(item.Password) << "\n"
        << prefix << "TransferType: " << Escaped(item.TransferType) << "\n"
        << prefix << "Threaded: " << item.Threaded << "\n"
        << prefix << "AfterDownload: " << u32(item.AfterDownload) << "\n"
        << prefix << "Comment: " << Escaped(item.Comment) << "\n";
}

bool PackageDumper::Dump(const std::string& path, std::ostream& out, std::string& error) {
    std::uint64_t offset = 0;
    if (!FindPackage(path, offset, error)) {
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
        if (!package.ReadPackedFile(file, data, error)) {
            return false;
        }
        out << "File" << i << ".Name: " << Escaped(package.LastExtractedName) << "\n"
            << "File" << i << ".Length: " << data.size() << "\n";
    }
    return true;
}
