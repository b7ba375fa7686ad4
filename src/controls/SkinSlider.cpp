// SPDX-License-Identifier: MIT
#include "controls/SkinSlider.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

namespace controls {

void SkinSlider::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                         const std::string& thumbPath, const std::string& thumbPressedPath) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
    skin::ImageSize size;
    skin::LoadImageFile(thumbPath, Thumb(), size);
    skin::LoadImageFile(thumbPressedPath, ThumbPressed(), size);
    // A new skin starts with no drag under way, so movements are reported by name until the next
    // press.
    dragging_ = false;
}

void SkinSlider::OnLButtonDown(unsigned keys, gfx::Point p) {
    dragging_ = true;
    ImageSlider::OnLButtonDown(keys, p);
}

void SkinSlider::OnLButtonUp(unsigned keys, gfx::Point p) {
    dragging_ = false;
    // The base handles the release before the report, so Position() is read in its final state.
    ImageSlider::OnLButtonUp(keys, p);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinSliderChange(Index(), kReleaseCode, Position());
    }
}

void SkinSlider::OnMouseMove(unsigned keys, gfx::Point p) {
    // The slider follows the pointer even when there is no dialog to report to; only the reports
    // below depend on one.
    ImageSlider::OnMouseMove(keys, p);
    SkinReports* reports = ReportsOf(*this);
    if (reports == nullptr) {
        return;
    }
    // Either a position or a plain pointer movement is reported, never both for one movement.
    if (dragging_) {
        reports->OnSkinSliderChange(Index(), kDragCode, Position());
    } else {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
}

}  // namespace controls
