/*
 * Cuts the label's background and passes clicks and pointer movements on to the parent dialog when
 * that takes reports.
 */
#include "controls/CSkinText.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

void CSkinText::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
}

void CSkinText::OnLButtonUp(unsigned keys, gfx::Point p) {
    CScrollText::OnLButtonUp(keys, p);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinTextClick(Index());
    }
}

// The base class is not called, so a movement is reported and does nothing else.
void CSkinText::OnMouseMove(unsigned, gfx::Point p) {
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
}
