/*
 * Cuts both bar pictures at one rectangle, so the filled part lies exactly over the empty bar.
 */
#include "controls/CSkinProgress.h"

#include "skin/SkinImages.h"

void CSkinProgress::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                            const skin::BitmapSlot& down) {
    skin::CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(BarImage(), down, rect.left, rect.top, rect.right, rect.bottom);
}
