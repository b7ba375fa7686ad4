// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "skin/BitmapSlot.h"

namespace skin {

// The image operations that the skinned dialog and the skin controls share. Every bitmap
// here is a 32-bit ARGB image, so no drawing surface is needed to make one.

// Width and height of a loaded image, in pixels.
struct ImageSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;

    bool operator==(const ImageSize&) const = default;
};

// Loads the picture file at `path` (BMP, JPEG, GIF or PNG) into `slot` and writes its size
// into `size`. Raises SkinError "File: <path> not found!" when the file cannot be opened,
// and a SkinError naming the file when it opens but is not a picture that can be decoded;
// then the slot and `size` are left as they were.
void LoadImageFile(const std::string& path, BitmapSlot& slot, ImageSize& size);

// Puts into `target` a new bitmap holding a copy of the rectangle (left, top)-(right,
// bottom) of the source's bitmap. Pixels of the rectangle outside the source are
// transparent black; a rectangle 0 (or less) wide or high gives an empty bitmap. With an
// empty source nothing happens. A piece larger than any picture the decoder accepts raises
// SkinError instead of taking gigabytes of memory.
void CutPiece(BitmapSlot& target, const BitmapSlot& source, std::int32_t left, std::int32_t top,
              std::int32_t right, std::int32_t bottom);

// Copies the bitmap's top-left (right - left) x (bottom - top) pixels onto the canvas at
// (left, top). Only the pixels the bitmap has are copied; the rest of the rectangle keeps
// what it shows. A null bitmap, or a position more than 4,194,304 pixels away from the
// origin, draws nothing.
void DrawBitmap(gfx::Canvas& canvas, const gfx::Bitmap* bitmap, std::int32_t left, std::int32_t top,
                std::int32_t right, std::int32_t bottom);

}  // namespace skin
