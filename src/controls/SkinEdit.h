// SPDX-License-Identifier: MIT
#pragma once

#include "controls/ImageEdit.h"
#include "controls/SkinControlName.h"

namespace controls {

// The skin's edit field: its backgrounds cut from the window images at its rectangle.
class SkinEdit : public ImageEdit, public SkinControlName {
public:
    using ImageEdit::ImageEdit;

    // Cuts the rectangle (window-image coordinates) of main and of disabled.
    void SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& disabled);
};

}  // namespace controls
