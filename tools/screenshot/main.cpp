// SPDX-License-Identifier: MIT
// verlo-screenshot OUT.png [TITLE]: saves what the X display shows as a PNG: the whole
// screen, or the top-level window with exactly this title, pixels outside its shape left
// transparent. Used by the demo and for the pictures in docs/ under Xvfb.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The first viewable top-level window (a child of the root) named `title`.
Window FindTopLevel(Display* display, const char* title) {
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &root, &parent, &children, &count) == 0) {
        return 0;
    }
    for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &name) != 0) {
            found = std::strcmp(name, title) == 0 ? children[i] : 0;
            XFree(name);
        }
    }
    XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: verlo-screenshot OUT.png [TITLE]\n");
        return 2;
    }
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "verlo-screenshot: cannot open the display\n");
        return 1;
    }
    GdkDisplay* display = gdk_display_get_default();
    GdkWindow* window = gdk_get_default_root_window();
    if (argc == 3) {
        Window id = FindTopLevel(GDK_DISPLAY_XDISPLAY(display), argv[2]);
        window = id != 0 ? gdk_x11_window_foreign_new_for_display(display, id) : nullptr;
        if (window == nullptr) {
            std::fprintf(stderr, "verlo-screenshot: no window titled '%s'\n", argv[2]);
            return 1;
        }
    }
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(window, 0, 0, gdk_window_get_width(window),
                                                 gdk_window_get_height(window));
    GError* error = nullptr;
    bool saved = shot != nullptr && gdk_pixbuf_save(shot, argv[1], "png", &error, nullptr);
    if (!saved) {
        std::fprintf(stderr, "verlo-screenshot: cannot save %s%s%s\n", argv[1],
                     error != nullptr ? ": " : "", error != nullptr ? error->message : "");
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    if (shot != nullptr) {
        g_object_unref(shot);
    }
    return saved ? 0 : 1;
}
