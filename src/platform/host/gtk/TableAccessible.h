// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <utility>

#include "platform/host/gtk/WindowAccessible.h"

namespace host {

// The ATK object of a list: a window object whose children are its cells, row by row,
// that answers as a table (AtkTable: rows, columns, cells, column headers, row
// selection) and selects a row when one of its cells is selected (AtkSelection). A row is
// selected from the main loop, as a click on it would select it.
struct VerloTableAccessible {
    VerloWindowAccessible parent;
    // The cells made so far by row (-1: the column headers) and column; each holds its
    // table as its parent, so they are let go when the table is detached.
    std::map<std::pair<int, int>, AtkObject*>* cells;
};

struct VerloTableAccessibleClass {
    VerloWindowAccessibleClass parent_class;
};

class TableAccessible {
public:
    static GType Type();
};

}  // namespace host
