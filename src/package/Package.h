// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "transfer/DownloadItem.h"
#include "transfer/TransferError.h"

namespace sys {
class ByteSource;
class ReplacingFile;
}  // namespace sys

namespace package {

// The package a stub carries: the job's settings, its download items and the packed
// files, read front to back from the stub's own file.
class Package {
public:
    Package();

    // Reads the header and the item records; false with `error` set when they are not
    // all there or not a package of this version.
    [[nodiscard]] bool Read(sys::ByteSource& source, std::string& error);
    // Writes `count` packed files into `folder` (which ends with '/'); the first one
    // becomes the skin INI. False with `error` set at the first file that fails.
    [[nodiscard]] bool ExtractPackedFiles(sys::ByteSource& source, std::int32_t count,
                                          const std::string& folder, std::string& error);

    // Reads one packed file record: its name into LastExtractedName, its bytes into
    // `data`. False with `error` set when the record is cut short.
    [[nodiscard]] bool ReadPackedFile(sys::ByteSource& source, std::string& data,
                                      std::string& error);

    // One counted text; false when it is not all there (Error records a failure to
    // store it, and stays untouched when the file simply ends).
    [[nodiscard]] bool ReadText(sys::ByteSource& source, std::string& text);
    // False with the message a start shows when the name of the packed file read last
    // is not a plain file name, under which it could be written outside its folder, or
    // when an earlier packed file checked here had that name: the later file would
    // replace the earlier one, which then shows files the package does not hold.
    [[nodiscard]] bool CheckPackedName(std::string& error);
    [[nodiscard]] static bool WriteText(sys::ReplacingFile& file, const std::string& text);

    // A packed file is written into the temporary folder under its stored name, so the
    // name must be a plain file name: nothing that climbs out of the folder or hides there.
    static bool IsPlainFileName(const std::string& name);

    // Computes the default destination folder, gives it to every item and returns it.
    std::string DefaultDestination();
    void SetItemsFolder(const std::string& folder);
    bool AllCompleted() const;
    bool AnyBusy() const;
    transfer::DownloadItem* FindByIndex(std::int32_t index) const;
    bool SetSizeById(std::int32_t id, std::int64_t size);

    std::string Magic;
    std::string MagicRead;
    std::uint32_t Version = 0;
    transfer::TransferError Error;
    std::string Title;
    std::string Revision;
    std::string PackagePassword;
    std::uint32_t DestinationKind = 0;
    std::string DestinationFolder;
    bool ExitWhenDone = false;
    bool AutoStart = false;
    bool OverwriteWithoutAsking = false;
    bool OpenWithoutAsking = false;
    std::uint32_t ListMode = 0;
    std::string ProgramFolder;
    std::vector<std::unique_ptr<transfer::DownloadItem>> Items;
    std::int32_t PackedFileCount = 0;
    std::string SkinIniName;
    std::string LastExtractedName;

private:
    // The names CheckPackedName has accepted.
    std::set<std::string> packedNames_;

    bool ReadHeader(sys::ByteSource& source, std::string& error);
    bool ReadItems(sys::ByteSource& source, std::string& error);
    bool ExtractPackedFile(sys::ByteSource& source, const std::string& folder, std::string& error);
};

}  // namespace package
