// SPDX-License-Identifier: MIT
#include "package/Package.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "package/PackageFormat.h"
#include "platform/sys/ByteSource.h"
#include "platform/sys/Paths.h"
#include "platform/sys/PrivateTempFolder.h"
#include "platform/sys/ReplacingFile.h"
#include "platform/sys/SpecialFolders.h"
#include "platform/sys/SystemText.h"

namespace package {

namespace {

const char kNotAPackage[] = "Error: this file does not appear to be a Verlo file.";
const char kWrongVersion[] = "Error: this version of the INI file is not supported.";
const char kHeaderCut[] = "Error: the Verlo file ends inside its header.";
const char kItemCut[] = "Error while reading from Verlo file.";
const char kTextBuffer[] = "Error: while reading text from a file!";
const char kPackedFileCut[] = "Error: invalid file size for packaged file.";
const char kPackedBuffer[] = "Error while allocating buffer to extract a packed file.";
const char kExtractLoop[] = "Error while extracting file.";

// Makes a name from the package fit for a one-line message: control bytes become '?', while bytes
// from 0x80 up stay, so UTF-8 names remain readable.
std::string Printable(const std::string& name) {
    std::string shown = name;
    for (char& c : shown) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

// Any non-zero byte counts as true. The flag is assigned even when the read fails, so only the
// return value tells whether it means anything.
bool ReadFlag(sys::ByteSource& source, bool& flag) {
    std::uint8_t byte = 0;
    bool read = source.ReadU8(byte);
    flag = byte != 0;
    return read;
}

}  // namespace

bool Package::IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The unsigned type matters: where char is signed, bytes from 0x80 up would be negative, fall
    // under the 0x20 test and make every UTF-8 name fail.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

Package::Package() : Magic(format::kMagic), ProgramFolder(sys::ProgramFolder()) {}

bool Package::Read(sys::ByteSource& source, std::string& error) {
    // Magic and version come first, so no other field is interpreted until the layout is known to
    // be the one this code reads.
    if (!ReadText(source, MagicRead) || MagicRead != Magic) {
        error = kNotAPackage;
        return false;
    }
    if (!source.ReadU32(Version)) {
        error = kHeaderCut;
        return false;
    }
    if (Version != format::kVersion) {
        error = kWrongVersion;
        return false;
    }
    return ReadHeader(source, error) && ReadItems(source, error);
}

bool Package::ReadHeader(sys::ByteSource& source, std::string& error) {
    // Cleared so that a failure left from an earlier read is not taken for one of this header
    // below.
    Error.Clear();
    // The chain follows the order of the fields in the file and stops at the first failure; moving
    // a term would make all later fields read the wrong bytes. Fields read before a failure keep
    // their new values.
    bool complete = ReadText(source, Title) && ReadText(source, Revision) &&
                    ReadText(source, PackagePassword) && source.ReadU32(DestinationKind) &&
                    ReadText(source, DestinationFolder) && ReadFlag(source, ExitWhenDone) &&
                    ReadFlag(source, AutoStart) && ReadFlag(source, OverwriteWithoutAsking) &&
                    ReadFlag(source, OpenWithoutAsking) && source.ReadU32(ListMode) &&
                    ReadText(source, SkinIniName) && source.ReadI32(PackedFileCount);
    if (!complete) {
        // ReadText leaves Error untouched when the file ends, so no recorded error means a cut
        // header; otherwise the recorded message is passed on.
        error = Error.Kind == transfer::TransferError::None ? kHeaderCut : Error.Message;
    }
    return complete;
}

bool Package::ReadItems(sys::ByteSource& source, std::string& error) {
    std::int32_t count = 0;
    if (!source.ReadI32(count)) {
        error = kHeaderCut;
        return false;
    }
    // Rejects a count the rest of the file cannot hold before any item is created. Dividing avoids
    // an overflowing product: if records took at least 40 bytes, 100 remaining bytes would allow 2
    // items. A zero or negative count skips both this check and the loop.
    if (count > 0 &&
        static_cast<std::uint64_t>(count) > source.Remaining() / format::kMinItemRecordSize) {
        error = kItemCut;
        return false;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // The item is appended before it is read, so after a failure the last entry may be only
        // partly filled.
        Items.push_back(std::make_unique<transfer::DownloadItem>());
        if (!Items.back()->ReadRecord(source)) {
            error = kItemCut;
            return false;
        }
    }
    return true;
}

bool Package::ReadText(sys::ByteSource& source, std::string& text) {
    try {
        return source.ReadCountedText(text);
    } catch (const std::bad_alloc&) {
        Error.SetMessage(kTextBuffer);
        return false;
    }
}

bool Package::WriteText(sys::ReplacingFile& file, const std::string& text) {
    auto count = static_cast<std::uint32_t>(text.size());
    // The length goes out lowest byte first, whatever the machine's byte order: 300 is 0x12c and
    // becomes 2c 01 00 00.
    const char bytes[4] = {static_cast<char>(count & 0xff), static_cast<char>(count >> 8 & 0xff),
                           static_cast<char>(count >> 16 & 0xff),
                           static_cast<char>(count >> 24 & 0xff)};
    return file.Write(std::string_view(bytes, sizeof bytes)) && file.Write(text);
}

// Stops at the first failure; files already committed stay in the folder.
bool Package::ExtractPackedFiles(sys::ByteSource& source, std::int32_t count,
                                 const std::string& folder, std::string& error) {
    for (std::int32_t i = 0; i < count; ++i) {
        try {
            if (!ExtractPackedFile(source, folder, error)) {
                return false;
            }
        } catch (const std::exception&) {
            error = kExtractLoop;
            return false;
        }
        // Replaces the name read from the header, but only once the first file is written; with a
        // count of 0 the header's name stays.
        if (i == 0) {
            SkinIniName = LastExtractedName;
        }
    }
    return true;
}

bool Package::ReadPackedFile(sys::ByteSource& source, std::string& data, std::string& error) {
    std::uint32_t length = 0;
    // The length is compared with what is left before the buffer is sized, so a damaged value
    // cannot ask for more memory than the file has bytes. A length of 0 passes and gives an empty
    // file.
    if (!ReadText(source, LastExtractedName) || !source.ReadU32(length) ||
        length > source.Remaining()) {
        error = kPackedFileCut;
        return false;
    }
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        error = kPackedBuffer;
        return false;
    }
    if (!source.Read(data.data(), length)) {
        error = kPackedFileCut;
        return false;
    }
    return true;
}

bool Package::CheckPackedName(std::string& error) {
    if (!IsPlainFileName(LastExtractedName)) {
        error = "Error: the packed file name \"" + Printable(LastExtractedName) +
                "\" is not a plain file name.";
        return false;
    }
    // The set compares names byte by byte, so names differing only in case count as different. It
    // is not emptied between calls, so extracting the same file twice through one Package fails
    // here.
    if (!packedNames_.insert(LastExtractedName).second) {
        error = "Error: the packed file name \"" + Printable(LastExtractedName) +
                "\" appears twice; the package is damaged, build it again.";
        return false;
    }
    return true;
}

bool Package::ExtractPackedFile(sys::ByteSource& source, const std::string& folder,
                                std::string& error) {
    std::string data;
    if (!ReadPackedFile(source, data, error)) {
        return false;
    }
    // Must follow the read, which sets LastExtractedName, and precede the open, which joins that
    // name to the folder.
    if (!CheckPackedName(error)) {
        return false;
    }
    sys::ReplacingFile file;
    // Mode 0600 lets only the owner read and write the file. The steps short-circuit, so errno
    // below belongs to the one that failed.
    if (!file.Open(folder + LastExtractedName, 0600) || !file.Write(data) || !file.Commit()) {
        error = "Error: " + sys::SystemText(errno).substr(0, 1023);
        return false;
    }
    return true;
}

std::string Package::DefaultDestination() {
    std::string folder;
    // Kind 1 takes the desktop, kind 2 a private temporary folder. With another kind, or when the
    // lookup fails, the folder from the package stays, and the program folder fills in if that is
    // empty.
    if (DestinationKind == 1 && sys::DesktopFolder(folder)) {
        DestinationFolder = folder;
    } else if (DestinationKind == 2) {
        std::string ignored;
        if (sys::PrivateTempFolder(folder, ignored)) {
            // Needs a non-empty string, so it runs only after the call has succeeded.
            folder.pop_back();
            DestinationFolder = folder;
        }
    }
    if (DestinationFolder.empty()) {
        DestinationFolder = ProgramFolder;
    }
    SetItemsFolder(DestinationFolder);
    return DestinationFolder;
}

void Package::SetItemsFolder(const std::string& folder) {
    for (auto& item : Items) {
        item->Folder = folder;
    }
}

// True for a package without items, as all_of is for an empty range.
bool Package::AllCompleted() const {
    return std::all_of(Items.begin(), Items.end(),
                       [](const auto& item) { return item->Completed(); });
}

bool Package::AnyBusy() const {
    return std::any_of(Items.begin(), Items.end(), [](const auto& item) { return item->Busy(); });
}

// Returns the first match. Items keeps ownership, and the pointer survives growth of the vector
// because the items are held by unique_ptr.
transfer::DownloadItem* Package::FindByIndex(std::int32_t index) const {
    for (const auto& item : Items) {
        if (item->Index == index) {
            return item.get();
        }
    }
    return nullptr;
}

// Matches Id, not the Index used by FindByIndex, and changes only the first item that has it.
bool Package::SetSizeById(std::int32_t id, std::int64_t size) {
    for (auto& item : Items) {
        if (item->Id == id) {
            item->Size = size;
            return true;
        }
    }
    return false;
}

}  // namespace package
