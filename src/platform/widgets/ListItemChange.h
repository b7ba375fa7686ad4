// SPDX-License-Identifier: MIT
#pragma once

namespace widgets {

// Row state bits of a list view.
enum ListItemState : unsigned {
    ListItemSelected = 1,
    ListItemFocused = 2,
};

// What changed, as a list view reports it for one row.
enum ListItemChangeKind : unsigned {
    ListItemStateChanged = 1,
    ListItemTextChanged = 2,
};

// A list view's notice that one of its rows changed: the row, its state before and
// after, and which of its aspects changed.
struct ListItemChange {
    int Row = -1;
    unsigned OldState = 0;
    unsigned NewState = 0;
    unsigned Changed = 0;

    bool operator==(const ListItemChange&) const = default;
};

}  // namespace widgets
