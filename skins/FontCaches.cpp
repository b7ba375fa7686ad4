// SPDX-License-Identifier: MIT
#include "FontCaches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace {

// Whether the object the weak reference points to has been finalized (on any thread).
bool Gone(GWeakRef& ref) {
    GObject* object = static_cast<GObject*>(g_weak_ref_get(&ref));
    if (object == nullptr) {
        return true;
    }
    g_object_unref(object);
    return false;
}

}  // namespace

bool FontCaches::Release(int waitMs) {
    GWeakRef map;
    g_weak_ref_init(&map, pango_cairo_font_map_get_default());
    pango_cairo_font_map_set_default(nullptr);
    const gint64 end = g_get_monotonic_time() + gint64{waitMs} * 1000;
    bool gone = Gone(map);
    while (!gone && g_get_monotonic_time() < end) {
        g_usleep(1000);
        gone = Gone(map);
    }
    g_weak_ref_clear(&map);
    if (gone) {
        cairo_debug_reset_static_data();
        FcFini();
    }
    return gone;
}
