// SPDX-License-Identifier: MIT
#include "package/PrintableText.h"

#include <cstddef>

namespace package {
namespace {

// The length of the well-formed UTF-8 sequence that starts at text[at], and its code point;
// 0 when the bytes there are not one (a stray continuation byte, an overlong form, a
// surrogate, past U+10FFFF, or cut short).
std::size_t Utf8Sequence(const std::string& text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() - at < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    return codePoint < minimum || surrogate || codePoint > 0x10ffff ? 0 : length;
}

// C1 controls act on terminals like ESC sequences; the direction marks and overrides and the
// line and paragraph separators change how the rest of a line reads.
bool ActsOnTheTerminal(char32_t codePoint) {
    return (codePoint >= 0x80 && codePoint <= 0x9f) || codePoint == 0x061c || codePoint == 0x200e ||
           codePoint == 0x200f || (codePoint >= 0x2028 && codePoint <= 0x202e) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

std::string PrintableText(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        char32_t codePoint = 0;
        std::size_t length = 0;
        if (c == '\\') {
            shown += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else if (c >= 0x80 && (length = Utf8Sequence(text, at, codePoint)) != 0 &&
                   !ActsOnTheTerminal(codePoint)) {
            shown.append(text, at, length);
            at += length;
            continue;
        } else {
            shown += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        }
        ++at;
    }
    return shown;
}

}  // namespace package
