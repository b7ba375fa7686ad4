// SPDX-License-Identifier: MIT
#include "skin/BitmapSlot.h"

#include <utility>

namespace skin {

// Destroys the held bitmap before moving the new one into its own heap object.
void BitmapSlot::Put(gfx::Bitmap bitmap) {
    bitmap_.reset();
    bitmap_ = std::make_unique<gfx::Bitmap>(std::move(bitmap));
}

void BitmapSlot::Release() {
    bitmap_.reset();
}

}  // namespace skin
