// SPDX-License-Identifier: MIT
#pragma once

#include <atk/atk.h>

namespace host {

// The ATK object of one cell of a table's window, or of a column header (row -1): named
// by its text, selected with its row. Its accessible parent is the table's object, from
// which it reads the table's contents each time it is asked. As an AtkTableCell it tells
// its place and its column's header, which a reader says with the cell.
struct VerloCellAccessible {
    AtkObject parent;
    gint row;
    gint column;
    gchar* name;
};

struct VerloCellAccessibleClass {
    AtkObjectClass parent_class;
};

class CellAccessible {
public:
    static GType Type();
    // A new cell of the table object; the caller owns the reference.
    static AtkObject* New(AtkObject* table, int row, int column);
};

}  // namespace host
