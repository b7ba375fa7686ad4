// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace sys {

// `text` without the characters of `blanks` at either end (white space unless told).
std::string Trimmed(const std::string& text, std::string_view blanks = " \t\r\n\v\f");

}  // namespace sys
