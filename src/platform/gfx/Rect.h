// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>

#include "platform/gfx/Point.h"

namespace gfx {

// A rectangle from (left, top) inclusive to (right, bottom) exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect FromSize(int x, int y, int width, int height) {
        return {x, y, x + width, y + height};
    }

    // Negative when right lies left of left; callers that need a real size check IsEmpty first.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Inverted rectangles count as empty too, not just those of zero size.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Point TopLeft() const { return {left, top}; }
    Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // Moved inwards by d on every side.
    Rect Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    Rect Intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        // Rectangles that don't meet give an inverted result, which is replaced by the all-zero
        // one: left 0 to 10 against 20 to 30 gives left 20, right 10, and so Rect{}.
        return r.IsEmpty() ? Rect{} : r;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace gfx
