// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <cstddef>
#include <vector>

#include "platform/gfx/Rect.h"
#include "platform/gfx/Region.h"

namespace skin {

// Builds a region from many rectangles without uniting them one by one: the rectangles
// are collected and turned into a region a batch at a time, and each batch is united with
// the result so far.
class RegionBatcher {
public:
    static constexpr std::size_t kBatchSize = 2000;

    void Add(const gfx::Rect& rect);
    // Unites the rectangles still collected (there may be none) and hands over the result.
    gfx::Region Finish();
    // How many batches have been united so far, the last one of Finish included.
    int Batches() const { return batches_; }

private:
    void Flush();

    std::vector<cairo_rectangle_int_t> rects_;
    gfx::Region result_;
    int batches_ = 0;
};

}  // namespace skin
