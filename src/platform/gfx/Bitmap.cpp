// SPDX-License-Identifier: MIT
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gfx {

// Owns a cairo ARGB32 image surface and gives access to its pixels, to copies of parts of it and
// to PNG output. An empty bitmap has no surface and both sizes 0, which is also the result of a
// size of zero or less and of a failed allocation. Copying goes through Cut, while moving hands
// over the surface.
Bitmap::Bitmap(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (IsEmpty()) {
        width_ = height_ = 0;
        return;
    }
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    // On failure cairo returns an error surface, not null, so the status has to be asked.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        width_ = height_ = 0;
    }
}

Bitmap::~Bitmap() {
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Bitmap::Bitmap(const Bitmap& other) : Bitmap(other.Cut(other.Bounds())) {}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    if (this != &other) {
        *this = other.Cut(other.Bounds());
    }
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // The old surface passes to other, whose destructor frees it.
    std::swap(surface_, other.surface_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    return *this;
}

uint32_t Bitmap::Pixel(int x, int y) const {
    if (!Bounds().Contains({x, y})) {
        return 0;
    }
    // Cairo may hold back drawing; the flush completes it before the memory is read directly.
    cairo_surface_flush(surface_);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    uint32_t value;
    // A pixel takes 4 bytes and a row takes the stride: with a stride of 40, pixel (3, 2) starts
    // at byte 92.
    std::memcpy(&value, row + x * 4, 4);
    return value;
}

void Bitmap::SetPixel(int x, int y, uint32_t argb) {
    if (!Bounds().Contains({x, y})) {
        return;
    }
    cairo_surface_flush(surface_);
    unsigned char* row =
        cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    std::memcpy(row + x * 4, &argb, 4);
    // Tells cairo that the memory changed behind its back, so that it drops what it may have
    // cached.
    cairo_surface_mark_dirty(surface_);
}

Bitmap Bitmap::Cut(const Rect& rect) const {
    Bitmap piece(rect.Width(), rect.Height());
    if (piece.IsEmpty() || IsEmpty()) {
        return piece;
    }
    cairo_t* cr = cairo_create(piece.surface_);
    // Copies alpha as it is instead of blending; parts of rect outside this bitmap come out
    // transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // The shift puts the corner of rect at the origin: with left 10, source column 10 lands in
    // column 0.
    cairo_set_source_surface(cr, surface_, -rect.left, -rect.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    return piece;
}

bool Bitmap::SavePng(const std::string& path) const {
    return surface_ != nullptr &&
           cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace gfx
