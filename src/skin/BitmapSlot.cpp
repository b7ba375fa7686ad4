#include "skin/BitmapSlot.h"

#include <utility>

void BitmapSlot::Put(gfx::Bitmap bitmap) {
    bitmap_.reset();
    bitmap_ = std::make_unique<gfx::Bitmap>(std::move(bitmap));
}

void BitmapSlot::Release() {
    bitmap_.reset();
}
