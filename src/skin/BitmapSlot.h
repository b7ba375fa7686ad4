// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "platform/gfx/Bitmap.h"

namespace skin {

// The owner of at most one bitmap: the dialog's whole-window images, the controls' pieces
// and thumbs. Putting a bitmap in releases the one held before. The bitmap stays at the
// same address for as long as the slot holds it, also when the slot itself is moved.
class BitmapSlot {
public:
    BitmapSlot() = default;
    BitmapSlot(const BitmapSlot&) = delete;
    BitmapSlot& operator=(const BitmapSlot&) = delete;
    BitmapSlot(BitmapSlot&&) noexcept = default;
    BitmapSlot& operator=(BitmapSlot&&) noexcept = default;

    void Put(gfx::Bitmap bitmap);
    void Release();

    // The bitmap held, or null when the slot is empty.
    const gfx::Bitmap* Get() const { return bitmap_.get(); }
    bool IsEmpty() const { return bitmap_ == nullptr; }

private:
    std::unique_ptr<gfx::Bitmap> bitmap_;
};

}  // namespace skin
