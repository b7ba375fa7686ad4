// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/Bitmap.h"

namespace gfx {

// Decodes BMP, JPEG, GIF (first frame) and PNG pictures from memory into a bitmap (see
// DecodedPicture for the formats and limits).
class ImageDecoder {
public:
    // On success fills image and returns true; otherwise leaves image alone and describes
    // the failure in error.
    [[nodiscard]] static bool Decode(const uint8_t* data, size_t size, Bitmap& image,
                                     std::string& error);
};

}  // namespace gfx
