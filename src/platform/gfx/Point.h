// SPDX-License-Identifier: MIT
#pragma once

namespace gfx {

// A pixel position; x grows to the right, y downwards.
struct Point {
    int x = 0;
    int y = 0;

    Point Offset(int dx, int dy) const { return {x + dx, y + dy}; }
    bool operator==(const Point&) const = default;
};

}  // namespace gfx
