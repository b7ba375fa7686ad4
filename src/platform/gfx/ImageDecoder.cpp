// SPDX-License-Identifier: MIT
#include "platform/gfx/ImageDecoder.h"

#include "platform/gfx/DecodedPicture.h"

namespace gfx {
namespace {

// One pixbuf row of RGB into Cairo's 0xAARRGGBB, every pixel opaque.
void OpaqueRow(const guchar* src, int channels, int width, uint32_t* dst) {
    for (int x = 0; x < width; ++x, src += channels) {
        dst[x] = 0xFF000000u | (uint32_t{src[0]} << 16) | (uint32_t{src[1]} << 8) | src[2];
    }
}

// One pixbuf row of RGBA with straight alpha into Cairo's premultiplied 0xAARRGGBB.
void AlphaRow(const guchar* src, int width, uint32_t* dst) {
    for (int x = 0; x < width; ++x, src += 4) {
        uint32_t a = src[3];
        uint32_t r = src[0] * a / 255;
        uint32_t g = src[1] * a / 255;
        uint32_t b = src[2] * a / 255;
        dst[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

// Pixbuf rows (RGB, or RGBA with straight alpha) into Cairo's premultiplied 0xAARRGGBB.
// Most skin pictures are JPEG or BMP without alpha, which need no multiplication.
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
        if (alpha) {
            AlphaRow(src, width, dst);
        } else {
            OpaqueRow(src, channels, width, dst);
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
