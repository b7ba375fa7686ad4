// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "SkinDesign.h"

// Draws how a skin looks while the program runs, for the documentation: the main image with
// sample texts in the skin's fonts, a partly filled progress bar, a checked toggle, a button
// under the pointer, list rows with one of them selected and the thumbs in their places.
class SkinPreview {
public:
    // Writes the picture as PNG; returns false with a message naming the file on failure.
    static bool Write(const SkinDesign& design, const std::string& path, std::string& error);
};
