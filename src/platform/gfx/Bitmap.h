// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/gfx/Rect.h"

namespace gfx {

// An image in memory: a Cairo ARGB32 image surface (premultiplied alpha, 0xAARRGGBB per
// pixel). A default-constructed bitmap is empty (0 x 0). Copies share nothing.
class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of the given size, fully transparent. Negative sizes count as 0.
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsEmpty() const { return width_ == 0 || height_ == 0; }
    Rect Bounds() const { return {0, 0, width_, height_}; }

    // 0xAARRGGBB of a pixel; 0 outside the bitmap.
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t argb);
    // A new bitmap holding a copy of the given rectangle; pixels outside this bitmap are
    // transparent.
    Bitmap Cut(const Rect& rect) const;
    // Writes the bitmap as a PNG file; false when it cannot be written.
    [[nodiscard]] bool SavePng(const std::string& path) const;

    // The surface to draw from or onto; null for an empty bitmap.
    cairo_surface_t* Surface() const { return surface_; }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gfx
