// SPDX-License-Identifier: MIT
#include "controls/SkinLabel.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

namespace controls {

void SkinLabel::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
}

void SkinLabel::OnLButtonUp(unsigned keys, gfx::Point p) {
    // The base finishes the release before the dialog hears of the click.
    MarqueeLabel::OnLButtonUp(keys, p);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinTextClick(Index());
    }
}

// The base handler is deliberately not called, so a movement leads to a report and nothing else.
void SkinLabel::OnMouseMove(unsigned, gfx::Point p) {
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
}

}  // namespace controls
