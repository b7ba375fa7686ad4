// SPDX-License-Identifier: MIT
#pragma once

#include "controls/MarqueeLabel.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

namespace controls {

// A skin label: its background cut from the skin's main image, its name and index, and
// its reports to the skinned dialog. Its look never changes with the pointer.
class SkinLabel : public MarqueeLabel, public SkinControlName {
public:
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main);

    // The label keeps the capture from the press, so a release anywhere reports a click.
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
};

}  // namespace controls
