// SPDX-License-Identifier: MIT
#include "pack/StubBuilder.h"

#include <set>
#include <utility>

#include "app/WindowControls.h"

#include "package/PackageFormat.h"
#include "platform/sys/Paths.h"
#include "platform/sys/ReplacingFile.h"
#include "platform/sys/SystemText.h"
#include "platform/sys/WholeFile.h"
#include "skin/PictureFile.h"
#include "skin/SkinError.h"
#include "skin/SkinFile.h"
#include "skin/SkinImageFiles.h"
#include "skin/SkinSections.h"

// Builds a stub that carries a package. Build collects the skin, its pictures and the extra files,
// checks that the skin has the controls the window needs, reads the stub, writes the package's
// offset into its slot and puts stub and package one after the other into the output file.
// FindOffsetSlot requires the tag exactly once with the whole slot inside the given bytes, as a
// second tag would leave open which slot counts; PackageDumper uses it to find the package again.
// Each step stops at its first problem and describes it in `error`.
bool StubBuilder::FindOffsetSlot(std::string_view stub, std::size_t& offsetAt) {
    const std::string_view tag(package::format::kOffsetSlotTag);
    auto first = stub.find(tag);
    if (first == std::string::npos || stub.find(tag, first + 1) != std::string::npos ||
        first + package::format::kOffsetSlotSize > stub.size()) {
        return false;
    }
    offsetAt = first + tag.size();
    return true;
}

namespace {

using app::windowcontrols::Kind;

// The kind and name of every control entry of a skin.
class ControlNames : public skin::SkinEntryHandler {
public:
    void OnButtonEntry(const skin::ButtonEntry& e) override { Add(Kind::Button, e); }
    void OnTextEntry(const skin::TextEntry& e) override { Add(Kind::Text, e); }
    void OnEditEntry(const skin::EditEntry& e) override { Add(Kind::Edit, e); }
    void OnProgressEntry(const skin::ProgressEntry& e) override { Add(Kind::Progress, e); }
    void OnListViewEntry(const skin::ListViewEntry& e) override { Add(Kind::List, e); }

    bool Has(Kind kind, const std::string& name) const { return names_.count({kind, name}) != 0; }

private:
    void Add(Kind kind, const skin::SkinEntry& entry) { names_.insert({kind, entry.Name}); }

    // Kind and name form the key together, so a text entry does not satisfy a search for a button
    // of the same name.
    std::set<std::pair<Kind, std::string>> names_;
};

}  // namespace

bool StubBuilder::CheckWindowControls(const JobFile& job, std::string& error) {
    ControlNames skin;
    // Covers opening the skin as well as reading its sections, so a SkinError from either becomes
    // an ordinary error text.
    try {
        skin::ReadControlSections(skin::SkinFile(job.SkinPath), skin);
    } catch (const skin::SkinError& skinError) {
        error = job.SkinPath + ": " + skinError.Message();
        return false;
    }
    const bool listShown = job.Package.ListMode != 2;
    for (const auto& control : app::windowcontrols::kAll) {
        // With ListMode 2 the controls marked listOnly are not looked up; the others are required
        // in every mode.
        if ((listShown || !control.listOnly) && !skin.Has(control.kind, control.name)) {
            error =
                job.SkinPath + ": the skin has no " + control.name +
                ", which the download window needs" +
                (control.listOnly ? " for the file list; set ListMode=2 to build without it" : "");
            return false;
        }
    }
    return true;
}

bool StubBuilder::AddFile(const std::string& path, const std::string& name,
                          std::vector<PackedFile>& files, std::string& error) {
    // Files are told apart by name alone, without their folders: a/logo.bmp and b/logo.bmp cannot
    // both be packed. The comparison is exact, including upper and lower case.
    for (const auto& file : files) {
        if (file.Name == name) {
            error = path + ": a file named " + name + " is already packed";
            return false;
        }
    }
    PackedFile file{name, {}};
    if (!sys::ReadWholeFile(path, file.Data)) {
        error = path + ": cannot read the file";
        return false;
    }
    files.push_back(std::move(file));
    return true;
}

bool StubBuilder::CheckImage(const skin::SkinFile& skin, const std::string& image,
                             std::uint64_t& bitmapBytes, std::string& error) {
    try {
        // Adds to the caller's running total over all pictures; a picture that throws adds
        // nothing.
        bitmapBytes += skin::CheckPictureFile(skin.Folder() + image);
    } catch (const skin::SkinError& skinError) {
        error = skin.Path() + ": " + skinError.Message();
        return false;
    }
    return true;
}

bool StubBuilder::CollectFiles(const JobFile& job, std::vector<PackedFile>& files,
                               std::string& error) {
    // The skin INI must be the first entry, because Build takes SkinIniName from files.front().
    if (!AddFile(job.SkinPath, sys::FileNameOf(job.SkinPath), files, error)) {
        return false;
    }
    skin::SkinFile skin(job.SkinPath);
    std::vector<std::string> images;
    try {
        images = skin::SkinImageFiles(skin);
    } catch (const skin::SkinError& skinError) {
        error = job.SkinPath + ": " + skinError.Message();
        return false;
    }
    // The window loads every picture the skin names at least once and counts it against
    // the skin's memory budget: pictures past it together mean a skin that never starts.
    std::uint64_t bitmapBytes = 0;
    for (const auto& image : images) {
        // The stub unpacks the skin into one flat folder, so every image it names must
        // be a plain file name beside the skin INI.
        if (!package::Package::IsPlainFileName(image)) {
            error = job.SkinPath + ": the image " + image + " must lie beside the skin file";
            return false;
        }
        if (!CheckImage(skin, image, bitmapBytes, error) ||
            !AddFile(skin.Folder() + image, image, files, error)) {
            return false;
        }
    }
    if (bitmapBytes > skin::kMaxSkinImageBytes) {
        // Rounds up to whole MiB, so 1048577 bytes read as 2 MiB. Rounded down, a total just past
        // a limit of whole MiB would show the same number as the limit.
        error = job.SkinPath + ": the skin's pictures take " +
                std::to_string((bitmapBytes + (1u << 20) - 1) >> 20) +
                " MiB of memory together, more than the " +
                std::to_string(skin::kMaxSkinImageBytes >> 20) +
                " MiB a skin may take, so the stub would refuse it; make the pictures smaller";
        return false;
    }
    // Added last, so when an extra file shares a name with the skin or a picture, the error names
    // the extra file.
    for (const auto& path : job.ExtraFiles) {
        if (!AddFile(path, sys::FileNameOf(path), files, error)) {
            return false;
        }
    }
    return true;
}

// Changes `job`: its package receives the skin's name and the file count before it is written.
bool StubBuilder::Build(JobFile& job, const std::string& stubPath, const std::string& outPath,
                        std::string& error) {
    std::vector<PackedFile> files;
    if (!CollectFiles(job, files, error) || !CheckWindowControls(job, error)) {
        return false;
    }
    std::string stub;
    std::size_t offsetAt = 0;
    if (!sys::ReadWholeFile(stubPath, stub)) {
        error = stubPath + ": cannot read the stub";
        return false;
    }
    if (!FindOffsetSlot(stub, offsetAt)) {
        error = stubPath + ": not a stub (its offset slot is not there exactly once)";
        return false;
    }
    // The slot holds 4 bytes, so the length must fit 32 bits before it is narrowed below.
    if (stub.size() > UINT32_MAX) {
        error = stubPath + ": the stub is too large";
        return false;
    }
    // The package is written directly after the stub, so the stub's length is the package's
    // offset.
    auto length = static_cast<std::uint32_t>(stub.size());
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, as PackageDumper's OffsetAt reads it: 135168 is stored as 00 10 02
        // 00. Overwriting in place keeps the stub's length, and with it the offset, correct.
        stub[offsetAt + i] = static_cast<char>(length >> (8 * i) & 0xff);
    }
    // There is a first file here, since CollectFiles succeeds only after adding the skin INI.
    job.Package.SkinIniName = files.front().Name;
    job.Package.PackedFileCount = static_cast<std::int32_t>(files.size());
    sys::ReplacingFile out;
    // Commit is reached only after both parts were written in full, so a failed write does not
    // replace an existing output. Mode 0755 makes the result executable.
    if (!out.Open(outPath, 0755) || !out.Write(stub) ||
        !out.Write(PackageWriter::Write(job.Package, files)) || !out.Commit()) {
        error = outPath + ": " + sys::SystemText(errno);
        return false;
    }
    return true;
}
