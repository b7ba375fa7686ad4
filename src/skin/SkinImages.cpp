// SPDX-License-Identifier: MIT
#include "skin/SkinImages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "platform/gfx/ImageDecoder.h"
#include "skin/PictureFile.h"
#include "skin/SkinError.h"

namespace skin {

namespace {

// A piece may be as large as the largest picture the decoder accepts, and no larger.
constexpr std::int64_t kMaxPieceSide = 16384;
constexpr std::int64_t kMaxPiecePixels = std::int64_t{1} << 26;

// Drawing positions beyond this lie outside every window; Cairo's fixed-point coordinates
// would wrap around and draw them somewhere inside.
constexpr std::int32_t kMaxDrawPosition = 1 << 22;

// right - left (or bottom - top) without overflow; 0 when negative.
std::int64_t Extent(std::int32_t from, std::int32_t to) {
    return std::max<std::int64_t>(std::int64_t{to} - from, 0);
}

}  // namespace

void LoadImageFile(const std::string& path, BitmapSlot& slot, ImageSize& size) {
    gfx::Bitmap image;
    DecodePictureFile(path,
                      [&image](const std::uint8_t* data, std::size_t length, std::string& error) {
                          return gfx::ImageDecoder::Decode(data, length, image, error);
                      });
    size = {image.Width(), image.Height()};
    slot.Put(std::move(image));
}

void CutPiece(BitmapSlot& target, const BitmapSlot& source, std::int32_t left, std::int32_t top,
              std::int32_t right, std::int32_t bottom) {
    if (source.IsEmpty()) {
        return;
    }
    std::int64_t width = Extent(left, right);
    std::int64_t height = Extent(top, bottom);
    if (width == 0 || height == 0) {
        target.Put(gfx::Bitmap());
        return;
    }
    if (width > kMaxPieceSide || height > kMaxPieceSide || width * height > kMaxPiecePixels) {
        throw SkinError("The control rectangle " + std::to_string(left) + "," +
                        std::to_string(top) + "," + std::to_string(width) + "," +
                        std::to_string(height) + " is too large!");
    }
    const gfx::Bitmap& image = *source.Get();
    bool overlaps =
        left < image.Width() && left + width > 0 && top < image.Height() && top + height > 0;
    // Without overlap the piece is all transparent; with it, left and top lie within a
    // piece's side of the image, so the rectangle's corners fit in an int.
    target.Put(overlaps ? image.Cut(gfx::Rect::FromSize(left, top, static_cast<int>(width),
                                                        static_cast<int>(height)))
                        : gfx::Bitmap(static_cast<int>(width), static_cast<int>(height)));
}

void DrawBitmap(gfx::Canvas& canvas, const gfx::Bitmap* bitmap, std::int32_t left, std::int32_t top,
                std::int32_t right, std::int32_t bottom) {
    if (bitmap == nullptr || std::abs(std::int64_t{left}) > kMaxDrawPosition ||
        std::abs(std::int64_t{top}) > kMaxDrawPosition) {
        return;
    }
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    int width = static_cast<int>(std::min(Extent(left, right), kMax));
    int height = static_cast<int>(std::min(Extent(top, bottom), kMax));
    canvas.DrawBitmap(*bitmap, gfx::Rect::FromSize(0, 0, width, height), {left, top});
}

}  // namespace skin
