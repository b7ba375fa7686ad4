/*
 * Turns a press, its movements and its release into reports for the parent dialog; dragging_, set
 * from press to release, decides which report a movement sends.
 */
#include "controls/CSkinSlider.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

void CSkinSlider::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                          const std::string& thumbPath, const std::string& thumbPressedPath) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
    skin::ImageSize size;
    skin::LoadImageFile(thumbPath, Thumb(), size);
    skin::LoadImageFile(thumbPressedPath, ThumbPressed(), size);
    dragging_ = false;
}

void CSkinSlider::OnLButtonDown(unsigned keys, gfx::Point p) {
    dragging_ = true;
    CBitmapSlider::OnLButtonDown(keys, p);
}

void CSkinSlider::OnLButtonUp(unsigned keys, gfx::Point p) {
    dragging_ = false;
    // The base class acts first, so the report carries the position after the release.
    CBitmapSlider::OnLButtonUp(keys, p);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinSliderChange(Index(), kReleaseCode, Position());
    }
}

void CSkinSlider::OnMouseMove(unsigned keys, gfx::Point p) {
    CBitmapSlider::OnMouseMove(keys, p);
    // The parent is looked up at each event; when it takes no reports, the slider has still moved
    // and only the report is dropped.
    SkinReports* reports = ReportsOf(*this);
    if (reports == nullptr) {
        return;
    }
    if (dragging_) {
        reports->OnSkinSliderChange(Index(), kDragCode, Position());
    } else {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
}
