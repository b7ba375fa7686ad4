// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/AccessibleRole.h"

namespace core {

// The states a screen reader tells about a window.
struct AccessibleStates {
    bool focusable = false;
    bool focused = false;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    bool selected = false;
    bool busy = false;
    bool editable = false;
    bool visible = false;  // the window itself is visible
    bool showing = false;  // it and all its ancestors are visible
};

// The value of a window that shows a quantity in a range (a progress bar, a slider).
struct AccessibleValue {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
};

// The contents of a table: the column headings and each row's cell texts, one per
// column, and the selected row (-1: none).
struct AccessibleTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    int selectedRow = -1;
};

// What a window tells assistive technology about itself: its role, its name and a
// longer description, its states, the actions it offers by name, the text a text role
// holds with the caret's place in it (in characters), and a value or table contents when
// it has them. A live window has its changes announced as they happen, without the user
// moving to it.
struct AccessibleInfo {
    AccessibleRole role = AccessibleRole::Panel;
    std::string name;
    std::string description;
    AccessibleStates states;
    std::vector<std::string> actions;
    std::string text;
    int caret = 0;
    bool live = false;
    std::optional<AccessibleValue> value;
    std::optional<AccessibleTable> table;
};

}  // namespace core
