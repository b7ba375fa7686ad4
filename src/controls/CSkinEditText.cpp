/*
 * Cuts one rectangle out of both window images, so the enabled and disabled backgrounds show the
 * same spot.
 */
#include "controls/CSkinEditText.h"

#include "skin/SkinImages.h"

void CSkinEditText::SetSkin(const gfx::Rect& rect, const BitmapSlot& main,
                            const BitmapSlot& disabled) {
    CutPiece(NormalBackground, main, rect.left, rect.top, rect.right, rect.bottom);
    CutPiece(DisabledBackground, disabled, rect.left, rect.top, rect.right, rect.bottom);
}
