// SPDX-License-Identifier: MIT
#include "controls/SkinProgressBar.h"

#include "skin/SkinImages.h"

namespace controls {

// Both pieces come from the same rectangle, so the full bar matches the empty one point for point.
void SkinProgressBar::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                              const skin::BitmapSlot& down) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(BarImage(), down, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace controls
