#include "controls/CSkinProgress.h"

#include "skin/SkinImages.h"

void CSkinProgress::SetSkin(const SkinRect& rect, const BitmapSlot& main, const BitmapSlot& down) {
    CutPiece(Background(), main, rect.left, rect.top, rect.right, rect.bottom);
    CutPiece(BarImage(), down, rect.left, rect.top, rect.right, rect.bottom);
}
