// SPDX-License-Identifier: MIT
#include "controls/SkinEdit.h"

#include "skin/SkinImages.h"

namespace controls {

// The same rectangle is cut from both images, so either background continues the window picture at
// the place where the field sits.
void SkinEdit::SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main,
                       const skin::BitmapSlot& disabled) {
    skin::CutPiece(NormalBackground, main, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(DisabledBackground, disabled, rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace controls
