// SPDX-License-Identifier: MIT
#include "platform/widgets/ScrollBar.h"

#include <algorithm>

namespace widgets {

void ScrollBar::SetScrollRange(int min, int max, bool redraw) {
    min_ = min;
    max_ = std::max(min, max);
    SetScrollPos(position_, redraw);
}

int ScrollBar::SetScrollPos(int position, bool redraw) {
    int previous = position_;
    position_ = std::clamp(position, min_, max_);
    if (redraw) {
        Invalidate(true);
    }
    return previous;
}

void ScrollBar::OnScroll(int, int, ScrollBar&) {}

}  // namespace widgets
