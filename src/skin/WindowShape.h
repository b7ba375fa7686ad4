// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Window.h"
#include "platform/host/Host.h"
#include "skin/BitmapSlot.h"

namespace skin {

// Gives the top-level window the shape of the mask: its pure white (255, 255, 255)
// pixels are cut away, every other pixel belongs to the window. When the mask gives no
// region (an empty slot) the box "Error getting the windows region" is shown, when the
// desktop refuses the shape the box "Error setting the windows region"; the window then
// stays as it was. In every case the whole window is marked for repainting. A null window
// is left alone.
void ApplyWindowShape(host::Host& host, core::Window* window, const BitmapSlot& mask);

}  // namespace skin
