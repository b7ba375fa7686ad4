// SPDX-License-Identifier: MIT
#include "platform/widgets/ScrollBar.h"

#include <algorithm>

namespace widgets {

// Keeps a scroll position inside a range and reports it to accessibility clients. A new range
// sends the current position through SetScrollPos again, so one that now lies outside moves to the
// nearest end and is announced.
void ScrollBar::SetScrollRange(int min, int max, bool redraw) {
    min_ = min;
    max_ = std::max(min, max);
    SetScrollPos(position_, redraw);
}

int ScrollBar::SetScrollPos(int position, bool redraw) {
    int previous = position_;
    // std::clamp needs min_ <= max_, which SetScrollRange ensures.
    position_ = std::clamp(position, min_, max_);
    if (redraw) {
        Invalidate(true);
    }
    if (position_ != previous) {
        AccessibleChanged(core::AccessibleChange::Value);
    }
    return previous;
}

void ScrollBar::OnScroll(int, int, ScrollBar&) {}

core::AccessibleInfo ScrollBar::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::ScrollBar;
    info.value = core::AccessibleValue{static_cast<double>(position_), static_cast<double>(min_),
                                       static_cast<double>(max_)};
    return info;
}

}  // namespace widgets
