// SPDX-License-Identifier: MIT
#include "skin/RegionBatcher.h"

#include <utility>

namespace skin {

// Collects rectangles as Cairo x, y, width and height records; the 2000th sets off a union with
// the result, and finishing unites the remainder.
void RegionBatcher::Add(const gfx::Rect& rect) {
    rects_.push_back({rect.left, rect.top, rect.Width(), rect.Height()});
    if (rects_.size() == kBatchSize) {
        Flush();
    }
}

gfx::Region RegionBatcher::Finish() {
    Flush();
    // Leaves an empty region behind, while the batch count runs on.
    return std::exchange(result_, gfx::Region());
}

void RegionBatcher::Flush() {
    cairo_region_t* batch =
        cairo_region_create_rectangles(rects_.data(), static_cast<int>(rects_.size()));
    cairo_region_union(result_.Native(), batch);
    cairo_region_destroy(batch);
    rects_.clear();
    ++batches_;
}

}  // namespace skin
