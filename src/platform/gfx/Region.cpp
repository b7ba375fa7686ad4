// SPDX-License-Identifier: MIT
#include "platform/gfx/Region.h"

#include <utility>

namespace gfx {
namespace {

// Keeps a pixel set in a cairo_region_t that each Region owns alone, and leaves the set arithmetic
// to Cairo. Rectangles are converted on the way in from edges to position and size, and back again
// on the way out. Every operation passes region_ straight to Cairo, so even a moved-from object is
// given a usable region.
cairo_rectangle_int_t ToCairo(const Rect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

}  // namespace

Region::Region() : region_(cairo_region_create()) {}

Region::Region(const Rect& rect) : Region() {
    Add(rect);
}

Region::~Region() {
    if (region_ != nullptr) {
        cairo_region_destroy(region_);
    }
}

Region::Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}

Region& Region::operator=(const Region& other) {
    if (this != &other) {
        // The copy is made before the swap, and its destructor then frees the old region.
        Region copy(other);
        std::swap(region_, copy.region_);
    }
    return *this;
}

Region::Region(Region&& other) noexcept : region_(std::exchange(other.region_, nullptr)) {
    // The source gets a new empty region, so it can still be used after the move.
    other.region_ = cairo_region_create();
}

Region& Region::operator=(Region&& other) noexcept {
    // The source ends up with this object's former pixels, not an empty set, and frees them when
    // it is destroyed.
    std::swap(region_, other.region_);
    return *this;
}

void Region::Add(const Rect& rect) {
    // An inverted rectangle would reach Cairo with a negative width or height.
    if (!rect.IsEmpty()) {
        cairo_rectangle_int_t r = ToCairo(rect);
        cairo_region_union_rectangle(region_, &r);
    }
}

void Region::Add(const Region& other) {
    cairo_region_union(region_, other.region_);
}

void Region::Subtract(const Region& other) {
    cairo_region_subtract(region_, other.region_);
}

void Region::Intersect(const Rect& rect) {
    // Unlike in Add, an empty rectangle can't be skipped here: it has to empty the region.
    // Inverted ones become 0 x 0 first.
    cairo_rectangle_int_t r = ToCairo(rect.IsEmpty() ? Rect{} : rect);
    cairo_region_intersect_rectangle(region_, &r);
}

void Region::Intersect(const Region& other) {
    cairo_region_intersect(region_, other.region_);
}

void Region::Translate(int dx, int dy) {
    cairo_region_translate(region_, dx, dy);
}

void Region::Clear() {
    *this = Region();
}

bool Region::IsEmpty() const {
    return cairo_region_is_empty(region_) != 0;
}

bool Region::Contains(Point p) const {
    return cairo_region_contains_point(region_, p.x, p.y) != 0;
}

Rect Region::Extents() const {
    cairo_rectangle_int_t r;
    cairo_region_get_extents(region_, &r);
    return Rect::FromSize(r.x, r.y, r.width, r.height);
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> rects;
    int count = cairo_region_num_rectangles(region_);
    rects.reserve(count);
    for (int i = 0; i < count; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_, i, &r);
        rects.push_back(Rect::FromSize(r.x, r.y, r.width, r.height));
    }
    return rects;
}

bool Region::operator==(const Region& other) const {
    return cairo_region_equal(region_, other.region_) != 0;
}

}  // namespace gfx
