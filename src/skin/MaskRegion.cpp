// SPDX-License-Identifier: MIT
#include "skin/MaskRegion.h"

#include <algorithm>
#include <cstdint>

#include "skin/RegionBatcher.h"

namespace skin {

namespace {

// The colour range that counts as transparent, per channel.
class TransparentRange {
public:
    // The range starts at the colour itself and reaches only upward: red 250 with a tolerance of
    // 16 covers 250 to 255, and 249 is outside.
    TransparentRange(gfx::Colour colour, gfx::Colour tolerance)
        : low_{gfx::RedOf(colour), gfx::GreenOf(colour), gfx::BlueOf(colour)},
          high_{High(gfx::RedOf(colour), gfx::RedOf(tolerance)),
                High(gfx::GreenOf(colour), gfx::GreenOf(tolerance)),
                High(gfx::BlueOf(colour), gfx::BlueOf(tolerance))} {}

    // `pixel` is 0xAARRGGBB.
    bool Contains(std::uint32_t pixel) const {
        // Alpha is left out; the pixel counts as transparent only when all three colour channels
        // are in range.
        const unsigned channel[3] = {(pixel >> 16) & 0xffu, (pixel >> 8) & 0xffu, pixel & 0xffu};
        for (int c = 0; c < 3; ++c) {
            if (channel[c] < low_[c] || channel[c] > high_[c]) {
                return false;
            }
        }
        return true;
    }

private:
    static unsigned High(unsigned low, unsigned tolerance) {
        return std::min(low + tolerance, 255u);
    }

    unsigned low_[3];
    unsigned high_[3];
};

}  // namespace

// Scans the mask row by row and hands each run of pixels outside the transparent range to the
// batcher as a rectangle one pixel high. No value means there was no mask to read, as opposed to a
// mask that is transparent throughout.
std::optional<gfx::Region> RegionFromMask(const gfx::Bitmap* mask, gfx::Colour transparent,
                                          gfx::Colour tolerance) {
    if (mask == nullptr || mask->IsEmpty()) {
        return std::nullopt;
    }
    const TransparentRange range(transparent, tolerance);
    const int width = mask->Width();
    // Cairo requires a flush before its pixels are read directly, so that pending drawing has
    // reached the memory.
    cairo_surface_flush(mask->Surface());
    const unsigned char* data = cairo_image_surface_get_data(mask->Surface());
    const int stride = cairo_image_surface_get_stride(mask->Surface());
    RegionBatcher batcher;
    for (int y = 0; y < mask->Height(); ++y) {
        // The stride counts bytes and may exceed the pixels' width, so it is applied before the
        // cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        int x = 0;
        while (x < width) {
            const int start = x;
            while (x < width && !range.Contains(row[x])) {
                ++x;
            }
            // Skips empty runs. In a row of five pixels with only pixel 2 transparent, the runs
            // are 0 to 2 and 3 to 5, right ends excluded.
            if (x > start) {
                batcher.Add({start, y, x, y + 1});
            }
            ++x;  // over the transparent pixel that ended the run
        }
    }
    return batcher.Finish();
}

}  // namespace skin
