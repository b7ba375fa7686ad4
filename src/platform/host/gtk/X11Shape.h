// SPDX-License-Identifier: MIT
#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "platform/gfx/Region.h"

namespace host {

// Reads back the shape the X server holds for a window (kept apart: the X11 headers'
// macros clash with ordinary names).
class X11Shape {
public:
    // The bounding (or input) shape; nothing when the window is not an X11 window.
    static std::optional<gfx::Region> Read(GdkWindow* window, bool input);
};

}  // namespace host
