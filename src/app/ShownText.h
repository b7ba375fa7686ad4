// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace app {

// The most bytes of a package text (title, comment, row text) the window lays out. A
// longer text, which no window could show anyway, would make each layout take seconds.
constexpr std::size_t kShownTextLimit = 1000;

// `text` as the window shows it: whole when it fits the limit, otherwise cut at a
// character boundary within it and ended with "...". The package keeps the whole text.
std::string ShownText(const std::string& text);

}  // namespace app
