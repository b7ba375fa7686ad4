// SPDX-License-Identifier: MIT
#include "platform/sys/TrimmedText.h"

namespace sys {

// Keeps the span from the first to the last non-blank character: in " a b " these are 1 and 3,
// giving substr(1, 3).
std::string Trimmed(const std::string& text, std::string_view blanks) {
    auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace sys
