// SPDX-License-Identifier: MIT
#include "platform/gfx/DecodedPicture.h"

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

DecodedPicture::~DecodedPicture() {
    if (pixbuf_ != nullptr) {
        g_object_unref(pixbuf_);
    }
}

bool DecodedPicture::Decode(const uint8_t* data, size_t size, DecodedPicture& picture,
                            std::string& error) {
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
    if (pixbuf != nullptr) {
        if (picture.pixbuf_ != nullptr) {
            g_object_unref(picture.pixbuf_);
        }
        picture.pixbuf_ = GDK_PIXBUF(g_object_ref(pixbuf));
    } else if (tooLarge) {
        error = kTooLarge;
    } else {
        error = failure != nullptr ? failure->message : "the picture could not be decoded";
    }
    if (failure != nullptr) {
        g_error_free(failure);
    }
    if (loader != nullptr) {
        g_object_unref(loader);
    }
    return pixbuf != nullptr;
}

}  // namespace gfx
