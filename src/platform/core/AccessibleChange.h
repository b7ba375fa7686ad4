// SPDX-License-Identifier: MIT
#pragma once

namespace core {

// What changed in what a window tells assistive technology.
enum class AccessibleChange {
    Name,    // its name or text
    States,  // enabled, shown, checked or selected
    Value,   // its value
    Rows,    // its table's rows or cells
    Caret,   // where the caret of its text stands
};

}  // namespace core
