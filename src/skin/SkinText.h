// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace skin {

// Small text helpers of the skin reader. White space is what the C locale's isspace
// accepts: space, tab, line feed, carriage return, vertical tab and form feed.
namespace skintext {

bool IsSpace(char c);
std::string_view Trim(std::string_view text);
std::string Lower(std::string_view text);
// The first character of a word converted to ASCII upper case; 0 for an empty word.
char FirstUpper(std::string_view word);

}  // namespace skintext

}  // namespace skin
