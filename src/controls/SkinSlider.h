// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "controls/ImageSlider.h"
#include "controls/SkinControlName.h"
#include "skin/SkinEntries.h"

namespace controls {

// A skin slider: its track cut from the skin's main image, its thumb pictures loaded from
// their own files, its name and index, and its reports to the skinned dialog: code
// kDragCode with the position for every movement between a press and its release, and
// kReleaseCode once at the release.
class SkinSlider : public ImageSlider, public SkinControlName {
public:
    static constexpr int kDragCode = 4;
    static constexpr int kReleaseCode = 8;

    // Raises skin::SkinError when a thumb picture cannot be loaded.
    void SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                 const std::string& thumbPath, const std::string& thumbPressedPath);

    bool IsDragging() const { return dragging_; }

    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;

private:
    bool dragging_ = false;
};

}  // namespace controls
