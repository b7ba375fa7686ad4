// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "SkinDesign.h"

// Writes one skin into <outDir>/<design.folder>/: the skin file, the four whole-window
// images as JPEG, the mask and the thumb pictures as 24-bit BMP.
class SkinWriter {
public:
    // Returns false with a message naming the file that could not be written.
    static bool Write(const SkinDesign& design, const std::string& outDir, std::string& error);
};
