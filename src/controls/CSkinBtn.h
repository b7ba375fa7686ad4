#pragma once

#include "controls/CBitmapBtn.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

// A skin button: its faces cut from the skin's images at its rectangle, its name and
// index, and its reports to the skinned dialog (clicks with the index, pointer movement
// with the name).
class CSkinBtn : public CBitmapBtn, public SkinControlName {
public:
    // Cuts the rectangle out of the four whole-window images into the normal, over, down
    // and disabled faces.
    void SetSkin(const SkinRect& rect, const BitmapSlot& main, const BitmapSlot& over,
                 const BitmapSlot& down, const BitmapSlot& disabled);

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
};
