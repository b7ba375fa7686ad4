// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gfx/Font.h"
#include "skin/SkinEntries.h"

namespace skin {

// The fonts the skin's entries name.
class SkinFonts {
public:
    // The font of a text, edit field or list entry: its face, height, and bold when its
    // weight is 700 or more.
    static gfx::Font Of(const SkinFontFields& fields);
};

}  // namespace skin
