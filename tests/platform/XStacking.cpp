// SPDX-License-Identifier: MIT
#include "XStacking.h"

#include <gdk/gdkx.h>

bool StacksAbove(GtkWidget* upper, GtkWidget* lower) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // Lists only direct children of the root, so a window reparented into a window manager's frame
    // is not found and keeps index -1.
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window upperId = GDK_WINDOW_XID(gtk_widget_get_window(upper));
    Window lowerId = GDK_WINDOW_XID(gtk_widget_get_window(lower));
    int upperAt = -1;
    int lowerAt = -1;
    for (unsigned i = 0; i < count; ++i) {  // bottom first
        upperAt = children[i] == upperId ? int(i) : upperAt;
        lowerAt = children[i] == lowerId ? int(i) : lowerAt;
    }
    if (children != nullptr) {
        XFree(children);
    }
    // A missing lower window must not count as below; a missing upper one, at -1, can never pass
    // the comparison.
    return lowerAt >= 0 && upperAt > lowerAt;
}
