// SPDX-License-Identifier: MIT
#include "controls/SkinScrollBar.h"

#include "controls/SkinListView.h"
#include "skin/SkinImages.h"

namespace controls {

SkinScrollBar::~SkinScrollBar() {
    // The list only borrows this scroll bar, so its pointer is cleared before the object goes.
    if (BoundList != nullptr) {
        BoundList->Scroller = nullptr;
    }
}

void SkinScrollBar::SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main,
                            const std::string& thumbPath, const std::string& thumbPressedPath) {
    skin::CutPiece(Background, main, rect.left, rect.top, rect.right, rect.bottom);
    // LoadImageFile asks for somewhere to put the size; it is not used here.
    skin::ImageSize size;
    skin::LoadImageFile(thumbPath, Thumb, size);
    skin::LoadImageFile(thumbPressedPath, ThumbPressed, size);
    Dragging = 0;
}

void SkinScrollBar::OnLButtonUp(unsigned keys, gfx::Point p) {
    Dragging = 0;
    ImageScrollBar::OnLButtonUp(keys, p);
    // Read after the base has handled the release, so this is the final position.
    reports_.OnSkinScrollerChange(Index(), widgets::SB_ENDSCROLL, GetScrollPos());
}

void SkinScrollBar::OnMouseMove(unsigned keys, gfx::Point p) {
    // The base goes first, so that a drag report carries the position after this movement.
    ImageScrollBar::OnMouseMove(keys, p);
    if (Dragging != 0) {
        reports_.OnSkinScrollerChange(Index(), widgets::SB_THUMBPOSITION, GetScrollPos());
    } else {
        reports_.OnSkinMouseMove(Name(), p.x, p.y);
    }
}

void SkinScrollBar::OnLButtonDown(unsigned keys, gfx::Point p) {
    Dragging = 1;
    ImageScrollBar::OnLButtonDown(keys, p);
}

void SkinScrollBar::OnMouseWheel(int notches, unsigned keys, gfx::Point p) {
    if (BoundList != nullptr) {
        // The list scrolls and then calls SyncScroller, which moves this bar, so the bar does not
        // scroll itself as well.
        BoundList->OnMouseWheel(notches, keys, p);
    } else {
        ImageScrollBar::OnMouseWheel(notches, keys, p);
    }
}

}  // namespace controls
