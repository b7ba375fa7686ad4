// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstddef>
#include <string>

namespace transfer {

// Small readers for the text of server replies, shared by the protocol clients.
namespace reply {

inline bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

inline std::size_t SkipSpace(const std::string& text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    return at;
}

// Reads a decimal number at `at` the way "%d" and "%ld" do (leading white space, an
// optional sign), refusing values the type cannot hold and positions past the text.
template <typename Number>
bool ReadDecimal(const std::string& text, std::size_t at, Number& value) {
    at = SkipSpace(text, at);
    if (at < text.size() && text[at] == '+') {
        ++at;
    }
    if (at > text.size()) {
        return false;
    }
    const char* begin = text.data() + at;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() && end != begin;
}

}  // namespace reply

}  // namespace transfer
