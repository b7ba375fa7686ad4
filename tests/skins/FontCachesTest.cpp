// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include "skins/FontCaches.h"

namespace {

// Lays text out, so that the default font map holds cairo fonts.
void DrawText() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 20);
    cairo_t* cr = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_text(layout, "Verlo", -1);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// While something else holds the font map (as Pango's start-up thread may, for a moment),
// the caches are not reset: cairo's reset with its fonts alive aborted the skin drawing
// tool now and then. Once the map is gone they are. Each case runs in a process of its own,
// since a reset leaves nothing to draw text with; it ends with _Exit, without the leak
// check of the sanitizer build, which would report the font map held on purpose.
TEST(FontCachesDeathTest, AreResetOnlyOnceTheFontMapIsGone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DrawText();
            PangoFontMap* held = pango_cairo_font_map_get_default();
            g_object_ref(held);
            bool released = FontCaches::Release(20);
            std::_Exit(released ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    // Pango's start-up thread lets go of the map when it has read the font configuration,
    // which on a busy machine takes more than a few milliseconds: the wait is as long as the
    // skin drawing tool's, and ends as soon as the map is gone.
    EXPECT_EXIT(
        {
            DrawText();
            std::_Exit(FontCaches::Release(5000) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
