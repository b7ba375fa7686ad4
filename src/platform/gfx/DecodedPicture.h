// SPDX-License-Identifier: MIT
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace gfx {

// A picture decoded from BMP, JPEG, GIF (first frame) or PNG bytes with GdkPixbuf: rows of
// RGB or RGBA pixels with straight alpha. The format is taken from the data's leading
// bytes; other formats are refused, and so are pictures too large for a bitmap. Needs no
// drawing library, so that a program can check pictures without one.
class DecodedPicture {
public:
    static constexpr const char* kTooLarge = "the picture is too large";

    DecodedPicture() = default;
    ~DecodedPicture();
    DecodedPicture(const DecodedPicture&) = delete;
    DecodedPicture& operator=(const DecodedPicture&) = delete;

    // On success fills picture and returns true; otherwise leaves picture alone and
    // describes the failure in error.
    [[nodiscard]] static bool Decode(const uint8_t* data, size_t size, DecodedPicture& picture,
                                     std::string& error);

    // The decoded pixels; null before a successful Decode.
    GdkPixbuf* Pixbuf() const { return pixbuf_; }

private:
    GdkPixbuf* pixbuf_ = nullptr;
};

}  // namespace gfx
