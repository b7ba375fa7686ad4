// SPDX-License-Identifier: MIT
#include "skin/FieldCursor.h"

#include <limits>

#include "skin/SkinText.h"

namespace skin {

namespace {

// Splits a comma-separated entry into fields and reads them as text, numbers, rectangles or
// colours. Each reader takes its fields through Take, which shortens rest_, so calls must follow
// the order of the fields in the entry. Numbers are computed in 64 bits and brought into the
// 32-bit range here.
std::int32_t Clamp32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : (value > high ? high : value));
}

// Decimal conversion in the manner of atoi, clamped to the 32-bit range instead of
// overflowing.
std::int32_t ParseDecimal(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && skintext::IsSpace(text[at])) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // Once magnitude reaches 2^32 it is past both 32-bit ends, so further digits are skipped and
    // no length of text can overflow it.
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        if (magnitude < limit) {
            magnitude = magnitude * 10 + (text[at] - '0');
        }
    }
    return Clamp32(negative ? -magnitude : magnitude);
}

}  // namespace

FieldCursor::FieldCursor(std::string value) : rest_(std::move(value)) {}

std::string FieldCursor::Take(bool trimRest) {
    std::size_t comma = rest_.find(',');
    // With "5,7" the first call answers 5 and leaves 7; each later call answers 7 again.
    if (comma == std::string::npos || comma == 0) {
        return rest_;
    }
    std::string field = rest_.substr(0, comma);
    std::string_view after = std::string_view(rest_).substr(comma + 1);
    // The view points into rest_, so a separate string is built before rest_ is replaced.
    rest_ = std::string(trimRest ? skintext::Trim(after) : after);
    return field;
}

std::string FieldCursor::NextField() {
    return Take(true);
}

std::string FieldCursor::NextRawField() {
    return Take(false);
}

std::int32_t FieldCursor::NextNumber() {
    return ParseDecimal(NextField());
}

SkinRect FieldCursor::NextRect() {
    // Separate statements fix the reading order, and 64-bit sums let x + width pass the 32-bit
    // range before clamping.
    std::int64_t x = NextNumber();
    std::int64_t y = NextNumber();
    std::int64_t width = NextNumber();
    std::int64_t height = NextNumber();
    return SkinRect{Clamp32(x), Clamp32(y), Clamp32(x + width), Clamp32(y + height)};
}

std::uint8_t FieldCursor::NextColourByte() {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(NextNumber()) & 0xFFu);
}

std::uint32_t FieldCursor::NextColour() {
    // Read one by one because operands of a single expression have no fixed order. "255,128,0"
    // gives 0x000080FF.
    std::uint32_t red = NextColourByte();
    std::uint32_t green = NextColourByte();
    std::uint32_t blue = NextColourByte();
    return red | (green << 8) | (blue << 16);
}

char FieldCursor::NextWord() {
    std::string word = NextField();
    return word.empty() ? '\0' : word.front();
}

char FieldCursor::NextWordUpper() {
    return skintext::FirstUpper(NextField());
}

}  // namespace skin
