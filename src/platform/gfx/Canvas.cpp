// SPDX-License-Identifier: MIT
#include "platform/gfx/Canvas.h"

#include "platform/gfx/TextLayout.h"

namespace gfx {
namespace {

// Draws bitmaps, fills, focus outlines and text onto a bitmap through one Cairo context that the
// canvas owns. The constructor fixes the origin and the clip for the context's whole life. The
// drawing methods then put their own source, operator and path between cairo_save and
// cairo_restore, so no call leaves state behind for the next.
void SetColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgb(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0,
                         BlueOf(colour) / 255.0);
}

}  // namespace

Canvas::Canvas(Bitmap& target) : Canvas(target, {0, 0}, Region(target.Bounds())) {}

Canvas::Canvas(Bitmap& target, Point origin, const Region& clip) {
    // An empty bitmap has no surface; a 1 x 1 scratch one with an empty clip takes the calls.
    cairo_surface_t* surface = target.Surface();
    bool scratch = surface == nullptr;
    if (scratch) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    }
    cr_ = cairo_create(surface);
    // cairo_create took its own reference, so the scratch surface lives on until the context is
    // destroyed.
    if (scratch) {
        cairo_surface_destroy(surface);
    }
    // The translation comes before the clip rectangles, which are therefore read in canvas
    // coordinates: with origin (10, 5), a clip rectangle at (0, 0) starts at bitmap pixel (10, 5).
    cairo_translate(cr_, origin.x, origin.y);
    for (const Rect& r : clip.Rects()) {
        cairo_rectangle(cr_, r.left, r.top, r.Width(), r.Height());
    }
    if (scratch) {
        cairo_new_path(cr_);
        cairo_rectangle(cr_, 0, 0, 0, 0);
    }
    // Clipping to a path without area shuts out all drawing, so an empty region draws nothing
    // rather than everything.
    cairo_clip(cr_);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, Point dest) {
    DrawBitmap(bitmap, bitmap.Bounds(), dest);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& source, Point dest) {
    Rect area = source.Intersect(bitmap.Bounds());
    if (area.IsEmpty()) {
        return;
    }
    // What was cut off the source's left or top moves the target by as much. With source.left -3
    // and dest.x 10, area.left is 0 and dx is 13.
    int dx = dest.x + area.left - source.left;
    int dy = dest.y + area.top - source.top;
    cairo_save(cr_);
    cairo_set_source_surface(cr_, bitmap.Surface(), dx - area.left, dy - area.top);
    cairo_rectangle(cr_, dx, dy, area.Width(), area.Height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::Fill(const Rect& rect, Colour colour) {
    if (rect.IsEmpty()) {
        return;
    }
    cairo_save(cr_);
    SetColour(cr_, colour);
    cairo_rectangle(cr_, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_fill(cr_);
    cairo_restore(cr_);
}

// Every other pixel of the rectangle's edge, starting at its top-left corner, each
// inverted once: one square per dot, filled together.
void Canvas::DrawFocusRect(const Rect& rect) {
    // Below 2 pixels the opposite edges would fall on the same row or column.
    if (rect.Width() < 2 || rect.Height() < 2) {
        return;
    }
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_DIFFERENCE);
    // White with the difference operator turns each colour channel c into 1 - c.
    cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
    auto dot = [this, &rect](int x, int y) {
        if ((x - rect.left + y - rect.top) % 2 == 0) {
            cairo_rectangle(cr_, x, y, 1, 1);
        }
    };
    for (int x = rect.left; x < rect.right; ++x) {
        dot(x, rect.top);
        dot(x, rect.bottom - 1);
    }
    // The corners belong to the horizontal runs, so the sides skip the first and last row.
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        dot(rect.right - 1, y);
    }
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Canvas::DrawText(std::string_view text, const Rect& rect, const Font& font, Colour colour,
                      const TextFormat& format) {
    cairo_save(cr_);
    SetColour(cr_, colour);
    TextLayout(cr_, font, text, format, rect.Width()).Draw(rect, format);
    cairo_restore(cr_);
}

}  // namespace gfx
