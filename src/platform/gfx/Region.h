// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/gfx/Rect.h"

namespace gfx {

// A set of pixels made of rectangles (a cairo_region_t). Copies are deep.
class Region {
public:
    Region();
    explicit Region(const Rect& rect);
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    void Add(const Rect& rect);
    void Add(const Region& other);
    void Subtract(const Region& other);
    void Intersect(const Rect& rect);
    void Intersect(const Region& other);
    void Translate(int dx, int dy);
    void Clear();

    bool IsEmpty() const;
    bool Contains(Point p) const;
    Rect Extents() const;
    // The region as non-overlapping rectangles, in row bands from the top.
    std::vector<Rect> Rects() const;
    bool operator==(const Region& other) const;

    cairo_region_t* Native() const { return region_; }

private:
    cairo_region_t* region_;
};

}  // namespace gfx
