// SPDX-License-Identifier: MIT
#include "skin/SkinText.h"

namespace skin {

namespace skintext {

// A fixed set rather than std::isspace, so the answer doesn't depend on the locale and negative
// char values are well defined.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result is a view into the caller's characters and must not outlive them. Text of nothing but
// white space gives an empty view.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Only ASCII letters change; the bytes of other characters pass through as they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

char FirstUpper(std::string_view word) {
    if (word.empty()) {
        return '\0';
    }
    char c = word.front();
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace skintext

}  // namespace skin
