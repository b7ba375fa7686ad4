// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <string_view>

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Colour.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/TextFormat.h"

namespace gfx {

// Drawing onto a bitmap through a Cairo context. A canvas can have its own origin (the
// point of the bitmap that is (0, 0) for the drawing calls) and a clip region in its own
// coordinates; nothing is drawn outside the clip.
class Canvas {
public:
    explicit Canvas(Bitmap& target);
    Canvas(Bitmap& target, Point origin, const Region& clip);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws the whole bitmap with its top-left corner at dest, blended over what is there by
    // the bitmap's alpha (an opaque bitmap replaces it).
    void DrawBitmap(const Bitmap& bitmap, Point dest);
    // Draws the source rectangle of the bitmap at dest, blended the same way.
    void DrawBitmap(const Bitmap& bitmap, const Rect& source, Point dest);
    void Fill(const Rect& rect, Colour colour);
    // Draws the keyboard focus: a 1-pixel dotted line along the inside of the rectangle
    // whose dots invert what is under them, so that it shows on every background.
    void DrawFocusRect(const Rect& rect);
    // Draws text in the rectangle with the font and colour, clipped to the rectangle.
    void DrawText(std::string_view text, const Rect& rect, const Font& font, Colour colour,
                  const TextFormat& format);

    cairo_t* Native() const { return cr_; }

private:
    cairo_t* cr_;
};

}  // namespace gfx
