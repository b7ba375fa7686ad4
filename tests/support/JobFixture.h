// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "support/TempDir.h"

// A job folder for verlo-pack: a skin INI naming five small window images (JPEG and BMP)
// with the window's controls, the images, one further file and job.ini with two items.
class JobFixture {
public:
    static constexpr int kImageWidth = 8;
    static constexpr int kImageHeight = 6;
    // Skin sections with every control the download window binds (the file list too),
    // none of which names a further file.
    static const char* const kWindowControls;

    JobFixture();

    std::string JobPath() const { return dir.File("job.ini"); }
    // Writes job.ini with the given [Package] and item lines added to the usual ones.
    void WriteJob(const std::string& packageLines = "", const std::string& itemLines = "") const;

    TempDir dir;
};
