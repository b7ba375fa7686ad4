// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Region.h"

namespace skin {

// The region of all pixels of the mask that are not transparent, in the mask's
// coordinates, built from rectangles one pixel high. A pixel is transparent when each of
// its red, green and blue lies between the transparent colour's and that plus the
// tolerance's (at most 255). None for a missing or empty mask.
std::optional<gfx::Region> RegionFromMask(const gfx::Bitmap* mask, gfx::Colour transparent,
                                          gfx::Colour tolerance);

}  // namespace skin
