// SPDX-License-Identifier: MIT
#include "platform/host/gtk/GtkPixbuf.h"

namespace host {

GdkPixbuf* GtkPixbuf::FromBytes(const std::string& bytes) {
    if (bytes.empty()) {
        return nullptr;
    }
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GError* error = nullptr;
    bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                           bytes.size(), &error) != 0;
    g_clear_error(&error);
    // The loader is closed even after a failed write; both must succeed.
    bool closed = gdk_pixbuf_loader_close(loader, &error) != 0;
    g_clear_error(&error);
    GdkPixbuf* picture = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (picture != nullptr) {
        g_object_ref(picture);
    }
    g_object_unref(loader);
    return picture;
}

}  // namespace host
