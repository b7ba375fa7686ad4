// SPDX-License-Identifier: MIT
#pragma once

#include <pango/pango.h>

#include <string>
#include <string_view>

namespace gfx {

// A font description for Pango: face, height, weight and slant. Fontconfig picks the
// nearest installed face (Liberation Sans for Arial, the default sans face for unknown
// names).
class Font {
public:
    // The default user-interface font: sans, 11 pixels.
    Font();
    // height < 0: character height in pixels; height > 0: line (cell) height in pixels;
    // height 0: the default size. Sizes beyond kMaxPixels (a skin may ask for any 32-bit
    // height) are drawn at kMaxPixels.
    Font(const std::string& face, int height, bool bold, bool italic);
    ~Font();
    Font(const Font& other);
    Font& operator=(const Font& other);

    // Width in pixels of a single line of text in this font.
    int TextWidth(std::string_view text) const;
    // Height in pixels of one line of text.
    int LineHeight() const;
    int PixelSize() const;

    const PangoFontDescription* Native() const { return desc_; }

    static constexpr int kMaxPixels = 1000;

private:
    PangoFontDescription* desc_;
};

}  // namespace gfx
