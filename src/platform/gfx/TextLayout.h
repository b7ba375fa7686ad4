// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/gfx/Font.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/TextFormat.h"

namespace gfx {

// A Pango layout of one text for one Cairo context. Bytes that are not UTF-8 become
// U+FFFD replacement characters before Pango sees them.
class TextLayout {
public:
    TextLayout(cairo_t* cr, const Font& font, std::string_view text, const TextFormat& format,
               int width);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // Width and height of the laid-out text in pixels.
    std::pair<int, int> Size() const;
    // Draws the text in the rectangle with the current source of the context, clipped.
    void Draw(const Rect& rect, const TextFormat& format) const;

    // Width and height of text on one line in the font, without a target.
    static std::pair<int, int> Measure(const Font& font, std::string_view text);
    // The text with every invalid UTF-8 sequence replaced by U+FFFD.
    static std::string ValidUtf8(std::string_view text);
    // The byte offsets at which the characters of valid UTF-8 text start, a character being
    // what a reader sees as one (a grapheme cluster as Pango breaks the text: a letter with
    // its combining marks counts once), followed by the text's size.
    static std::vector<std::size_t> CharacterStarts(std::string_view utf8);

private:
    cairo_t* cr_;
    PangoLayout* layout_;
};

}  // namespace gfx
