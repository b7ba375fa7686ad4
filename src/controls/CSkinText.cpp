#include "controls/CSkinText.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

void CSkinText::SetSkin(const SkinRect& rect, const BitmapSlot& main) {
    CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
}

void CSkinText::OnLButtonUp(unsigned keys, gfx::Point p) {
    CScrollText::OnLButtonUp(keys, p);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinTextClick(Index());
    }
}

void CSkinText::OnMouseMove(unsigned, gfx::Point p) {
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
}
