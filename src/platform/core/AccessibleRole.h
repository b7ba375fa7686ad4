// SPDX-License-Identifier: MIT
#pragma once

namespace core {

// What a window is to assistive technology: the kind of control a screen reader names.
enum class AccessibleRole {
    Panel,        // a plain area that groups or shows something without a role of its own
    Frame,        // a top-level window
    PushButton,   // pressed to do something
    CheckButton,  // switched on and off
    Label,        // a line of text the user reads
    Text,         // a field the user types into
    Table,        // rows of cells under column headers
    ProgressBar,  // a value between a minimum and a maximum that the program moves
    ScrollBar,    // a value that scrolls another control, moved by the user
    Slider,       // a value between a minimum and a maximum that the user moves
};

}  // namespace core
