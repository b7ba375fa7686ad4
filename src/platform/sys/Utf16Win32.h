// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// Texts are UTF-8 inside the program and UTF-16 at every Windows call. Bytes that are not
// UTF-8 (or UTF-16 halves without their pair) become U+FFFD.
std::wstring ToUtf16(const std::string& text);
std::string ToUtf8(const std::wstring& text);

}  // namespace sys
