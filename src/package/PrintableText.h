// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace package {

// A text from a package or a server as it may be printed on a terminal: letters beyond
// ASCII stay as they are when they are well-formed UTF-8, so that a folder or file name in
// the user's language reads as written; every other byte outside printable ASCII (control
// characters, C1 controls, the marks that reorder text, line separators, broken UTF-8) is
// shown as \xNN and the backslash is doubled, so that nothing in the text can act on the
// terminal or disguise what follows it.
std::string PrintableText(const std::string& text);

}  // namespace package
