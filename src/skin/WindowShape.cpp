// SPDX-License-Identifier: MIT
#include "skin/WindowShape.h"

#include "skin/ErrorBox.h"
#include "skin/MaskRegion.h"

namespace skin {

namespace {

constexpr gfx::Colour kTransparent = gfx::Rgb(255, 255, 255);
constexpr gfx::Colour kTolerance = gfx::Rgb(16, 16, 16);

}  // namespace

void ApplyWindowShape(host::Host& host, core::Window* window, const BitmapSlot& mask) {
    if (window == nullptr) {
        return;
    }
    // Both colours go to RegionFromMask, which returns no value when the mask yields no region.
    std::optional<gfx::Region> shape = RegionFromMask(mask.Get(), kTransparent, kTolerance);
    // The desktop is asked only when there is a region, so the dereference is valid and at most
    // one of the two boxes appears. Both failures go on to the repaint below.
    if (!shape) {
        ShowErrorBox(host, window, "Error getting the windows region");
    } else if (!host.SetShape(*window, &*shape)) {
        ShowErrorBox(host, window, "Error setting the windows region");
    }
    window->Invalidate(true);
}

}  // namespace skin
