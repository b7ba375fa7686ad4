// SPDX-License-Identifier: MIT
#include "package/PrintableText.h"

namespace package {

std::string PrintableText(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : text) {
        if (c == '\\') {
            shown += "\\\\";
        } else if (c >= 0x20 && c < 0x7f) {
            shown += static_cast<char>(c);
        } else {
            shown += {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
        }
    }
    return shown;
}

}  // namespace package
