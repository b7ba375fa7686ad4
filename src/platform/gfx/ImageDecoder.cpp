// SPDX-License-Identifier: MIT
#include "platform/gfx/ImageDecoder.h"

#include "platform/gfx/DecodedPicture.h"

namespace gfx {
namespace {

// Pixbuf rows (RGB or RGBA, straight alpha) into Cairo's premultiplied 0xAARRGGBB.
Bitmap FromPixbuf(GdkPixbuf* pixbuf) {
    int width = gdk_pixbuf_get_width(pixbuf);
    int height = gdk_pixbuf_get_height(pixbuf);
    int channels = gdk_pixbuf_get_n_channels(pixbuf);
    bool alpha = gdk_pixbuf_get_has_alpha(pixbuf) != 0;
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    Bitmap image(width, height);
    if (image.IsEmpty()) {
        return image;
    }
    cairo_surface_flush(image.Surface());
    unsigned char* out = cairo_image_surface_get_data(image.Surface());
    int outStride = cairo_image_surface_get_stride(image.Surface());
    for (int y = 0; y < height; ++y) {
        const guchar* src = pixels + static_cast<size_t>(y) * stride;
        auto* dst = reinterpret_cast<uint32_t*>(out + static_cast<size_t>(y) * outStride);
        for (int x = 0; x < width; ++x, src += channels) {
            uint32_t a = alpha ? src[3] : 255;
            uint32_t r = src[0] * a / 255;
            uint32_t g = src[1] * a / 255;
            uint32_t b = src[2] * a / 255;
            dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(image.Surface());
    return image;
}

}  // namespace

bool ImageDecoder::Decode(const uint8_t* data, size_t size, Bitmap& image, std::string& error) {
    DecodedPicture picture;
    if (!DecodedPicture::Decode(data, size, picture, error)) {
        return false;
    }
    Bitmap decoded = FromPixbuf(picture.Pixbuf());
    if (decoded.IsEmpty()) {
        error = DecodedPicture::kTooLarge;
        return false;
    }
    image = std::move(decoded);
    return true;
}

}  // namespace gfx
