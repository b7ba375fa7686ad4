// SPDX-License-Identifier: MIT
#include "platform/host/gtk/X11Shape.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

namespace host {

// Asks the X server for the window's shape rectangles and joins them into one region, releasing
// the server's array afterwards. An X11 window with no rectangles gives an empty region, distinct
// from the nullopt of a null or non-X11 window.
std::optional<gfx::Region> X11Shape::Read(GdkWindow* window, bool input) {
    if (window == nullptr || !GDK_IS_X11_WINDOW(window)) {
        return std::nullopt;
    }
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                                            input ? ShapeInput : ShapeBounding, &count, &ordering);
    gfx::Region region;
    for (int i = 0; i < count; ++i) {
        region.Add(gfx::Rect::FromSize(rects[i].x, rects[i].y, rects[i].width, rects[i].height));
    }
    if (rects != nullptr) {
        XFree(rects);
    }
    return region;
}

}  // namespace host
