// SPDX-License-Identifier: MIT
#include "skin/SkinFonts.h"

namespace skin {

// Builds the drawing font by way of the logical font, which cuts the face.
gfx::Font SkinFonts::Of(const SkinFontFields& fields) {
    SkinFont font = fields.Font();
    return gfx::Font(font.Face, font.Height, font.Weight >= SkinFont::BoldWeight, font.Italic);
}

}  // namespace skin
