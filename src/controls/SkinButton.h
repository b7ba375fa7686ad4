// SPDX-License-Identifier: MIT
#pragma once

#include "controls/ImageButton.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

namespace controls {

// A skin button: its faces cut from the skin's images at its rectangle, its name and
// index, and its reports to the skinned dialog (clicks with the index, pointer movement
// with the name). Space clicks it while it has the focus, as a mouse click would.
class SkinButton : public ImageButton, public SkinControlName {
public:
    // Cuts the rectangle out of the four whole-window images into the normal, over, down
    // and disabled faces.
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                 const skin::BitmapSlot& over, const skin::BitmapSlot& down,
                 const skin::BitmapSlot& disabled);

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    bool OnKeyDown(int key, unsigned keys) override;
    // Clicks the button as a release of a press on it does: a toggle changes its state,
    // then the dialog hears of the click.
    void Click();
    // "click" or "toggle", as Describe offers it, does what a completed click does.
    bool Perform(const core::AccessibleCommand& command) override;
};

}  // namespace controls
