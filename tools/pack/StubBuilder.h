// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pack/JobFile.h"
#include "pack/PackageWriter.h"
#include "skin/SkinFile.h"

// Builds a stub: a copy of verlo-stub with the job's package appended and the stub's
// own length written into its offset slot.
class StubBuilder {
public:
    [[nodiscard]] static bool Build(JobFile& job, const std::string& stubPath,
                                    const std::string& outPath, std::string& error);
    // The files to pack in their order: the skin INI, the images it names, the job's
    // further files. Each is packed under its file name, which must be unique. Every
    // image must load as the stub would load it; otherwise the error holds the skin
    // file's path and the stub's message. Everything a job must pass before a stub is
    // written is checked here, so that `check` refuses a job exactly where `build` does.
    [[nodiscard]] static bool CollectFiles(const JobFile& job, std::vector<PackedFile>& files,
                                           std::string& error);
    // Where the slot's 4 offset bytes start in a stub's bytes; false when the slot tag
    // is not there exactly once.
    [[nodiscard]] static bool FindOffsetSlot(std::string_view stub, std::size_t& offsetAt);

private:
    // Whether the skin holds every control the download window binds for this job.
    static bool CheckWindowControls(const JobFile& job, std::string& error);
    // Adds the bytes the picture takes as a bitmap to `bitmapBytes`.
    static bool CheckImage(const skin::SkinFile& skin, const std::string& image,
                           std::uint64_t& bitmapBytes, std::string& error);
    static bool AddFile(const std::string& path, const std::string& name,
                        std::vector<PackedFile>& files, std::string& error);
};
