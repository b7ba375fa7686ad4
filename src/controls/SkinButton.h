// SPDX-License-Identifier: MIT
#pragma once

#include "controls/ImageButton.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

namespace controls {

// A skin button: its faces cut from the skin's images at its rectangle, its name and
// index, and its reports to the skinned dialog (clicks with the index, pointer movement
// with the name).
class SkinButton : public ImageButton, public SkinControlName {
public:
    // Cuts the rectangle out of the four whole-window images into the normal, over, down
    // and disabled faces.
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& over, const skin::BitmapSlot& down,
                 const skin::BitmapSlot& disabled);

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    // "click" or "toggle", as Describe offers it, does what a completed click does.
    bool Perform(const core::AccessibleCommand& command) override;

private:
    // A completed click: a toggle changes its state, then the dialog hears of it.
    void Complete();
};

}  // namespace controls
