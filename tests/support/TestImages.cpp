// SPDX-License-Identifier: MIT
#include "support/TestImages.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include "platform/gfx/Canvas.h"

namespace testimages {

// Makes pictures in memory. Solid fills a bitmap, Encode turns a bitmap into the bytes of an image
// file through GdkPixbuf, and PngHeader puts together by hand the start of a PNG that can claim
// any size without holding pixels.
gfx::Bitmap Solid(int width, int height, gfx::Colour colour) {
    gfx::Bitmap picture(width, height);
    gfx::Canvas(picture).Fill(picture.Bounds(), colour);
    return picture;
}

std::string Encode(const gfx::Bitmap& picture, const char* format) {
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, picture.Width(), picture.Height());
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            uint32_t argb = picture.Pixel(x, y);
            // Rows are `stride` bytes apart, which can be more than three times the width because
            // of padding.
            guchar* p = pixels + y * stride + x * 3;
            p[0] = (argb >> 16) & 0xff;
            p[1] = (argb >> 8) & 0xff;
            p[2] = argb & 0xff;
        }
    }
    gchar* buffer = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    bool saved = gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, &error, nullptr) != 0;
    g_object_unref(pixbuf);
    EXPECT_TRUE(saved) << format << ": " << (error != nullptr ? error->message : "");
    if (error != nullptr) {
        g_error_free(error);
    }
    // The size is passed along because image bytes may contain zeros. After a failed save the
    // result is an empty string.
    std::string bytes(buffer != nullptr ? buffer : "", size);
    g_free(buffer);
    return bytes;
}

std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The explicit length keeps the zeros inside the literal: 8 bytes of signature, 4 of chunk
    // length and 4 of chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t side : {width, height}) {
        // PNG stores numbers with the highest byte first: 258 becomes 0, 0, 1, 2.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>(side >> shift & 0xff);
        }
    }
    // 8 bits RGBA, no interlacing, and a CRC that no reader gets to.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

}  // namespace testimages
