// SPDX-License-Identifier: MIT
#pragma once

#include "platform/gfx/Canvas.h"

namespace core {

class Window;

// Draws on a window at once, outside the paint cycle: a canvas on the top-level's back
// buffer with the window's client origin, clipped to the window's visible area. The
// pixels are presented when the object goes away.
class WindowCanvas {
public:
    explicit WindowCanvas(Window& window);
    ~WindowCanvas();
    WindowCanvas(const WindowCanvas&) = delete;
    WindowCanvas& operator=(const WindowCanvas&) = delete;

    gfx::Canvas& Canvas() { return canvas_; }

private:
    static gfx::Bitmap& Target(Window& window);
    static gfx::Region Clip(Window& window);

    Window& window_;
    gfx::Canvas canvas_;
};

}  // namespace core
