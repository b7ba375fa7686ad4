// SPDX-License-Identifier: MIT
#include "platform/gfx/Font.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gfx/TextLayout.h"

namespace gfx {
namespace {

constexpr int kDefaultPixels = 11;
// Em size over line height of common sans faces: a positive height names the whole
// line, of which the character cell takes about this share.
constexpr double kEmPerLine = 0.87;

// Worked out in double, since the negation of the lowest int does not fit an int.
int EmPixels(int height) {
    if (height == 0) {
        return kDefaultPixels;
    }
    double pixels = height < 0 ? -static_cast<double>(height) : height * kEmPerLine;
    return static_cast<int>(std::lround(std::clamp(pixels, 1.0, double{Font::kMaxPixels})));
}

}  // namespace

Font::Font() : Font("Sans", 0, false, false) {}

Font::Font(const std::string& face, int height, bool bold, bool italic)
    : desc_(pango_font_description_new()) {
    std::string family = face.empty() ? "Sans" : TextLayout::ValidUtf8(face);
    pango_font_description_set_family(desc_, family.c_str());
    pango_font_description_set_absolute_size(desc_, EmPixels(height) * PANGO_SCALE);
    pango_font_description_set_weight(desc_, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(desc_, italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
}

Font::~Font() {
    pango_font_description_free(desc_);
}

Font::Font(const Font& other) : desc_(pango_font_description_copy(other.desc_)) {}

Font& Font::operator=(const Font& other) {
    if (this != &other) {
        Font copy(other);
        std::swap(desc_, copy.desc_);
    }
    return *this;
}

int Font::TextWidth(std::string_view text) const {
    return TextLayout::Measure(*this, text).first;
}

int Font::LineHeight() const {
    return TextLayout::Measure(*this, "Ag").second;
}

int Font::PixelSize() const {
    return pango_font_description_get_size(desc_) / PANGO_SCALE;
}

}  // namespace gfx
