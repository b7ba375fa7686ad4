// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace core {

// What assistive technology asks a window to do: one of the actions it offers by name
// ("click", "toggle"), or, of a table, to select a row ("select", which tables do not
// list among their actions: it needs the row), or to take the focus ("focus", which a
// window that takes the focus does without offering it).
struct AccessibleCommand {
    std::string action;
    int row = -1;

    static constexpr const char* kClick = "click";
    static constexpr const char* kToggle = "toggle";
    static constexpr const char* kSelect = "select";
    static constexpr const char* kFocus = "focus";
};

}  // namespace core
