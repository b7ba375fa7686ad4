/*
 * Adds skin pictures and reports to the picture scroll bar: a press sets Dragging, a movement
 * reports the position while it is set, and the release clears it.
 */
#include "controls/CSkinScroller.h"

#include "controls/CSkinListCtrl.h"
#include "skin/SkinImages.h"

CSkinScroller::~CSkinScroller() {
    // The bound list points back at this object, so that pointer is cleared before it can dangle.
    if (BoundList != nullptr) {
        BoundList->Scroller = nullptr;
    }
}

void CSkinScroller::SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main,
                            const std::string& thumbPath, const std::string& thumbPressedPath) {
    skin::CutPiece(Background, main, rect.left, rect.top, rect.right, rect.bottom);
    skin::ImageSize size;
    skin::LoadImageFile(thumbPath, Thumb, size);
    skin::LoadImageFile(thumbPressedPath, ThumbPressed, size);
    Dragging = 0;
}

void CSkinScroller::OnLButtonUp(unsigned keys, gfx::Point p) {
    Dragging = 0;
    CBitmapScroller::OnLButtonUp(keys, p);
    reports_.OnSkinScrollerChange(Index(), widgets::SB_ENDSCROLL, GetScrollPos());
}

void CSkinScroller::OnMouseMove(unsigned keys, gfx::Point p) {
    // The base class handles the movement first, so the position reported below is the one after
    // it.
    CBitmapScroller::OnMouseMove(keys, p);
    if (Dragging != 0) {
        reports_.OnSkinScrollerChange(Index(), widgets::SB_THUMBPOSITION, GetScrollPos());
    } else {
        reports_.OnSkinMouseMove(Name(), p.x, p.y);
    }
}

void CSkinScroller::OnLButtonDown(unsigned keys, gfx::Point p) {
    Dragging = 1;
    CBitmapScroller::OnLButtonDown(keys, p);
}
