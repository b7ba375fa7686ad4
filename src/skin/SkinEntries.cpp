// SPDX-License-Identifier: MIT
#include "skin/SkinEntries.h"

namespace skin {

// Turns an entry's font fields into a logical font; a 40-byte face keeps its first 31 bytes.
SkinFont SkinFontFields::Font() const {
    SkinFont font;
    font.Face = FontFace.substr(0, SkinFont::MaxFaceLength);
    font.Height = FontHeight;
    font.Weight = Bold ? SkinFont::BoldWeight : SkinFont::NormalWeight;
    font.Italic = Italic;
    return font;
}

}  // namespace skin
