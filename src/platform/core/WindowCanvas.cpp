// SPDX-License-Identifier: MIT
#include "platform/core/WindowCanvas.h"

#include "platform/core/UiThread.h"
#include "platform/core/Window.h"

namespace core {

// Lets code draw on one window straight into its top-level's back buffer, with an empty bitmap as
// the target when there is no buffer, and presents the window's visible area at the end.
gfx::Bitmap& WindowCanvas::Target(Window& window) {
    static gfx::Bitmap nothing;
    gfx::Bitmap* buffer = window.IsCreated() ? window.TopLevel().BackBuffer() : nullptr;
    return buffer != nullptr ? *buffer : nothing;
}

gfx::Region WindowCanvas::Clip(Window& window) {
    if (!window.IsCreated() || !window.IsShown()) {
        return gfx::Region();
    }
    return gfx::Region(window.VisibleClientRect());
}

WindowCanvas::WindowCanvas(Window& window)
    : window_(window), canvas_(Target(window), window.OffsetInTopLevel(), Clip(window)) {}

WindowCanvas::~WindowCanvas() {
    // Worked out afresh, so a window hidden or destroyed since the constructor gives an empty area
    // and Ui() is not used. The Window object itself must outlive the canvas.
    gfx::Rect visible = Clip(window_).Extents();
    if (!visible.IsEmpty()) {
        gfx::Point offset = window_.OffsetInTopLevel();
        window_.Ui()->Desktop().Present(window_.TopLevel(), visible.Offset(offset.x, offset.y));
    }
}

}  // namespace core
