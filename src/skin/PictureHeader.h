// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace skin {

// The size a picture file declares in its header (PNG IHDR, JPEG start of frame, BMP
// information header, GIF logical screen), read without decoding a pixel, so that a
// picture too large for its memory is refused before the decoder takes that memory.
struct PictureHeader {
    // The size in `data`; none when the bytes are no BMP, JPEG, GIF or PNG header that
    // names one (the decoder then has the last word).
    static std::optional<PictureHeader> Read(const std::uint8_t* data, std::size_t size);

    // The bytes the picture takes as a bitmap of 4 bytes per pixel.
    std::uint64_t BitmapBytes() const;

    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
};

}  // namespace skin
