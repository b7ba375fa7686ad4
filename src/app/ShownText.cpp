// SPDX-License-Identifier: MIT
#include "app/ShownText.h"

namespace app {

std::string ShownText(const std::string& text) {
    if (text.size() <= kShownTextLimit) {
        return text;
    }
    const std::string ellipsis = "\xe2\x80\xa6";
    std::size_t cut = kShownTextLimit - ellipsis.size();
    // Never in the middle of a UTF-8 sequence: back to the first byte of its character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + ellipsis;
}

}  // namespace app
