#pragma once

#include "controls/CBitmapProgress.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

// A skin progress bar: the empty bar cut from the skin's main image, the full bar from
// its down image, and its name and index.
class CSkinProgress : public CBitmapProgress, public SkinControlName {
public:
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& down);
};
