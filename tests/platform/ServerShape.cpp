/*
 * Asks the X server for the bounding shape of a widget's window, gathering the returned rectangles
 * into one region, and gives that window's X id; the widget must be realized.
 */
#include "ServerShape.h"

#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

gfx::Region ServerShape(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    int count = 0;
    int ordering = 0;
    XRectangle* rects = XShapeGetRectangles(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                                            ShapeBounding, &count, &ordering);
    gfx::Region region;
    for (int i = 0; i < count; ++i) {
        region.Add(gfx::Rect::FromSize(rects[i].x, rects[i].y, rects[i].width, rects[i].height));
    }
    // Xlib allocated the array, so it is released here.
    if (rects != nullptr) {
        XFree(rects);
    }
    return region;
}

unsigned long ServerWindowId(GtkWidget* widget) {
    return GDK_WINDOW_XID(gtk_widget_get_window(widget));
}
