// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace gfx {

// A colour as the program stores it: red in bits 0-7, green in 8-15, blue in 16-23.
using Colour = uint32_t;

constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | (green << 8) | (static_cast<uint32_t>(blue) << 16);
}
constexpr uint8_t RedOf(Colour c) {
    return c & 0xff;
}
constexpr uint8_t GreenOf(Colour c) {
    return (c >> 8) & 0xff;
}
constexpr uint8_t BlueOf(Colour c) {
    return (c >> 16) & 0xff;
}
// The opaque 0xAARRGGBB pixel value of a colour, as a Bitmap stores it.
constexpr uint32_t ToArgb(Colour c) {
    return 0xff000000u | (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
}

}  // namespace gfx
