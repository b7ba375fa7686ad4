// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"

// Small real pictures for tests.
namespace testimages {

// A picture of the given size in one opaque colour.
gfx::Bitmap Solid(int width, int height, gfx::Colour colour);
// The bytes of a picture file in a GdkPixbuf format ("bmp", "jpeg", "png"); the alpha
// channel is dropped.
std::string Encode(const gfx::Bitmap& picture, const char* format);
// The signature and IHDR chunk of a PNG file of the given size, with no pixels after them.
std::string PngHeader(std::uint32_t width, std::uint32_t height);

}  // namespace testimages
