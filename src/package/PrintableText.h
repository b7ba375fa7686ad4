// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace package {

// A package text as it may be printed on a terminal: every byte outside printable ASCII
// as \xNN and the backslash doubled, so that control characters in a package cannot act
// on the terminal.
std::string PrintableText(const std::string& text);

}  // namespace package
