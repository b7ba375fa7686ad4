#include "platform/gfx/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace gfx {
namespace {

struct Signature {
    const char* bytes;
    size_t length;
    const char* format;
};

constexpr Signature kSignatures[] = {
    {"BM", 2, "bmp"},     {"\xff\xd8\xff", 3, "jpeg"},     {"GIF87a", 6, "gif"},
    {"GIF89a", 6, "gif"}, {"\x89PNG\r\n\x1a\n", 8, "png"},
};

// Pictures larger than this are refused before any pixel memory is taken.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t{1} << 26;

// A loader given the size 0 x 0 here stops with an error.
void LimitSize(GdkPixbufLoader* loader, int width, int height, gpointer tooLarge) {
    if (width > kMaxSide || height > kMaxSide || int64_t{width} * height > kMaxPixels) {
        *static_cast<bool*>(tooLarge) = true;
        gdk_pixbuf_loader_set_size(loader, 0, 0);
    }
}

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

// The GdkPixbuf loader name for the data, or null.
const char* FormatOf(const uint8_t* data, size_t size) {
    for (const Signature& s : kSignatures) {
        if (size >= s.length && std::memcmp(data, s.bytes, s.length) == 0) {
            return s.format;
        }
    }
    return nullptr;
}

}  // namespace

bool ImageDecoder::Decode(const uint8_t* data, size_t size, Bitmap& image, std::string& error) {
    const char* format = FormatOf(data, size);
    if (format == nullptr) {
        error = "not a BMP, JPEG, GIF or PNG picture";
        return false;
    }
    GError* failure = nullptr;
    bool tooLarge = false;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &failure);
    if (loader != nullptr) {
        g_signal_connect(loader, "size-prepared", G_CALLBACK(LimitSize), &tooLarge);
    }
    bool ok = loader != nullptr && gdk_pixbuf_loader_write(loader, data, size, &failure) != 0;
    if (loader != nullptr) {
        // Closing is needed in every case; its error only counts when writing went well.
        bool closed = gdk_pixbuf_loader_close(loader, ok ? &failure : nullptr) != 0;
        ok = ok && closed;
    }
    GdkPixbuf* pixbuf = ok && !tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    Bitmap decoded = pixbuf != nullptr ? FromPixbuf(pixbuf) : Bitmap();
    bool done = !decoded.IsEmpty();
    if (done) {
        image = std::move(decoded);
    } else if (tooLarge || pixbuf != nullptr) {
        error = "the picture is too large";
    } else {
        error = failure != nullptr ? failure->message : "the picture could not be decoded";
    }
    if (failure != nullptr) {
        g_error_free(failure);
    }
    if (loader != nullptr) {
        g_object_unref(loader);
    }
    return done;
}

}  // namespace gfx
