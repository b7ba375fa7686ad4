#include "controls/CSkinEditText.h"

#include "controls/SkinPieces.h"

void CSkinEditText::SetSkin(const gfx::Rect& rect, const gfx::Bitmap& main,
                            const gfx::Bitmap& disabled) {
    NormalBackground = CutSkinPiece(main, rect);
    DisabledBackground = CutSkinPiece(disabled, rect);
}
