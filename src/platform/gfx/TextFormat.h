// SPDX-License-Identifier: MIT
#pragma once

namespace gfx {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// How text is placed in its rectangle. Text is always clipped to the rectangle.
struct TextFormat {
    TextAlign align = TextAlign::Left;
    // Centre the block of lines vertically; otherwise it starts at the top.
    bool verticalCenter = false;
    // Break lines at word boundaries to fit the width; otherwise one line per line break
    // in the text, however wide.
    bool wordWrap = false;
    // Draw everything on one line: line breaks in the text are shown as spaces.
    bool singleLine = false;
};

}  // namespace gfx
