// SPDX-License-Identifier: MIT
#pragma once

#include "controls/ImageProgressBar.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

namespace controls {

// A skin progress bar: the empty bar cut from the skin's main image, the full bar from
// its down image, and its name and index.
class SkinProgressBar : public ImageProgressBar, public SkinControlName {
public:
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& down);
};

}  // namespace controls
