// SPDX-License-Identifier: MIT
#include "skin/ImageBudget.h"

#include <algorithm>

#include "skin/SkinError.h"

namespace skin {

namespace {

// Adds up the bytes of a skin's bitmaps and throws SkinError before the sum would pass kMaxBytes.
// Pieces are measured by their rectangle and loaded pictures by their bitmap; both end in Spend,
// which raises spent_ only after its check. Here an inverted side counts as 0, and widening to 64
// bits keeps the subtraction from overflowing.
std::uint64_t Extent(std::int32_t from, std::int32_t to) {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(std::int64_t{to} - from, 0));
}

}  // namespace

void ImageBudget::SpendPieces(const std::string& name, const SkinRect& rect, int count) {
    Spend(name, Extent(rect.left, rect.right), Extent(rect.top, rect.bottom), count);
}

void ImageBudget::SpendPicture(const std::string& name, const BitmapSlot& picture) {
    if (const gfx::Bitmap* bitmap = picture.Get()) {
        Spend(name, static_cast<std::uint64_t>(bitmap->Width()),
              static_cast<std::uint64_t>(bitmap->Height()), 1);
    }
}

// Both sides are below 2^32, so their product fits; the rest is compared by division.
void ImageBudget::Spend(const std::string& name, std::uint64_t width, std::uint64_t height,
                        int count) {
    const std::uint64_t pixels = width * height;
    // Division rounds down, so an accepted request cannot pass the limit. count must be at least
    // 1, as it is a divisor.
    const std::uint64_t left =
        (kMaxBytes - spent_) / kBitmapBytesPerPixel / static_cast<unsigned>(count);
    if (pixels > left) {
        throw SkinError("The pictures of " + name + " take the skin past " +
                        std::to_string(kMaxBytes >> 20) +
                        " MiB of memory! Make the control or its pictures smaller.");
    }
    spent_ += pixels * kBitmapBytesPerPixel * static_cast<unsigned>(count);
}

}  // namespace skin
