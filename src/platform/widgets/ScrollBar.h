// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Window.h"

namespace widgets {

// The scroll codes a scroll bar's owner hears: a line or a page toward either end, the
// thumb dragged to or tracked at a position, the ends, and the end of a scroll action.
enum ScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// A scroll bar control: a position within a range and a page size, horizontal or
// vertical. It keeps the values; how it looks and how it reacts to the pointer is left to
// a subclass. Scroll actions arrive through OnScroll.
class ScrollBar : public core::Window {
public:
    explicit ScrollBar(bool vertical) : vertical_(vertical) {}

    bool IsVertical() const { return vertical_; }

    // The range min ... max (max below min counts as min); the position is kept inside it.
    void SetScrollRange(int min, int max, bool redraw);
    int RangeMin() const { return min_; }
    int RangeMax() const { return max_; }
    // Sets the position, kept inside the range, and answers the previous one.
    int SetScrollPos(int position, bool redraw);
    int GetScrollPos() const { return position_; }
    void SetPageSize(int page) { page_ = page < 0 ? 0 : page; }
    int PageSize() const { return page_; }

    // A scroll action with one of the ScrollCode values, the position that comes with it
    // and the scroll bar it concerns.
    virtual void OnScroll(int code, int position, ScrollBar& bar);
    // A scroll bar with its position in its range as value, named by its text.
    core::AccessibleInfo Describe() const override;

private:
    bool vertical_;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int page_ = 0;
};

}  // namespace widgets
