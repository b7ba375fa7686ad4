// SPDX-License-Identifier: MIT
#include "platform/gfx/TextLayout.h"

#include <glib.h>
#include <pango/pangocairo.h>

#include <algorithm>

namespace gfx {
namespace {

// Lays out text with Pango and draws it into a rectangle, or measures it without one. The
// constructor cleans the text and sets font, alignment and wrapping; Size and Draw then work from
// that finished layout. Draw takes the format again to place the block, so it should be given the
// same format, and a rectangle of the same width, as the constructor.
PangoAlignment ToPango(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlign::Right:
            return PANGO_ALIGN_RIGHT;
        case TextAlign::Left:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

// singleLine wins over wordWrap when both are set.
bool Wraps(const TextFormat& format) {
    return format.wordWrap && !format.singleLine;
}

std::string OnOneLine(std::string text) {
    // Bytes are swapped one for one, so "\r\n" becomes two spaces. Multi-byte UTF-8 characters
    // contain neither byte and stay whole.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return text;
}

}  // namespace

TextLayout::TextLayout(cairo_t* cr, const Font& font, std::string_view text,
                       const TextFormat& format, int width)
    : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
    std::string valid = ValidUtf8(text);
    if (format.singleLine) {
        valid = OnOneLine(std::move(valid));
    }
    pango_layout_set_font_description(layout_, font.Native());
    pango_layout_set_text(layout_, valid.data(), static_cast<int>(valid.size()));
    pango_layout_set_alignment(layout_, ToPango(format.align));
    // Pango wraps whenever the layout has a width: unwrapped text keeps width -1 and is
    // placed in the rectangle by Draw.
    if (Wraps(format)) {
        // Breaks between words where possible, and inside a word that is wider than the line by
        // itself.
        pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
        // At least 1 pixel, because a negative width would switch wrapping off. Pango counts in
        // units of 1/PANGO_SCALE pixel.
        pango_layout_set_width(layout_, std::max(width, 1) * PANGO_SCALE);
    }
}

TextLayout::~TextLayout() {
    g_object_unref(layout_);
}

std::pair<int, int> TextLayout::Size() const {
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout_, &width, &height);
    return {width, height};
}

void TextLayout::Draw(const Rect& rect, const TextFormat& format) const {
    if (rect.IsEmpty()) {
        return;
    }
    auto [width, height] = Size();
    int x = rect.left;
    // Wrapped text is aligned by Pango within the layout's width; shifting it here as well would
    // move it twice.
    if (!Wraps(format) && format.align == TextAlign::Center) {
        // A 40-pixel text in a 100-pixel rectangle moves right by 30. One of 140 pixels moves left
        // by 20, so the clip cuts both ends equally.
        x += (rect.Width() - width) / 2;
    } else if (!Wraps(format) && format.align == TextAlign::Right) {
        x += rect.Width() - width;
    }
    int y = rect.top;
    if (format.verticalCenter) {
        y += (rect.Height() - height) / 2;
    }
    cairo_save(cr_);
    cairo_rectangle(cr_, rect.left, rect.top, rect.Width(), rect.Height());
    cairo_clip(cr_);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout_);
    cairo_restore(cr_);
}

std::pair<int, int> TextLayout::Measure(const Font& font, std::string_view text) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(surface);
    std::pair<int, int> size;
    {
        // The inner scope releases the layout before its context is destroyed. The width 0 has no
        // effect, as a single line never wraps.
        TextLayout layout(cr, font, text, TextFormat{.singleLine = true}, 0);
        size = layout.Size();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return size;
}

std::vector<std::size_t> TextLayout::CharacterStarts(std::string_view utf8) {
    const glong characters = g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.size()));
    // Pango fills one entry per code point plus one for the position after the last.
    std::vector<PangoLogAttr> attributes(static_cast<std::size_t>(characters) + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.size()), -1,
                        pango_language_get_default(), attributes.data(),
                        static_cast<int>(attributes.size()));
    std::vector<std::size_t> starts;
    const char* at = utf8.data();
    // The index counts code points while the pointer walks bytes. For "e", a two-byte combining
    // accent and "x", the starts are 0 and 3, followed by the size 4; empty text gives just 0.
    for (glong i = 0; i < characters; ++i, at = g_utf8_next_char(at)) {
        if (attributes[static_cast<std::size_t>(i)].is_cursor_position) {
            starts.push_back(static_cast<std::size_t>(at - utf8.data()));
        }
    }
    starts.push_back(utf8.size());
    return starts;
}

std::string TextLayout::ValidUtf8(std::string_view text) {
    // GLib allocates the result, so it is copied into a string and then released with g_free.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result(valid);
    g_free(valid);
    return result;
}

}  // namespace gfx
