#pragma once

#include "controls/CBitmapEditText.h"
#include "controls/SkinControlName.h"

// The skin's edit field: its backgrounds cut from the window images at its rectangle.
class CSkinEditText : public CBitmapEditText, public SkinControlName {
public:
    using CBitmapEditText::CBitmapEditText;

    // Cuts the rectangle (window-image coordinates) of main and of disabled.
    void SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& disabled);
};
