// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "support/TempDir.h"

// Writes skin INI texts into a fresh folder, one file per call.
class SkinIni {
public:
    // Writes `text` as a new file in the folder and returns its path.
    std::string Write(const std::string& text) {
        std::string path = folder_.File("skin" + std::to_string(++count_) + ".ini");
        TempDir::WriteFile(path, text);
        return path;
    }
    const TempDir& Folder() const { return folder_; }

private:
    TempDir folder_;
    int count_ = 0;
};
