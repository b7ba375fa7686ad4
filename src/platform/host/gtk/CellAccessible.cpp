// SPDX-License-Identifier: MIT
#include "platform/host/gtk/CellAccessible.h"

#include "platform/host/gtk/WindowAccessible.h"

namespace host {

namespace {

// Answers ATK's questions about a single table cell or column header from nothing but its row, its
// column and its parent. Each query that needs contents fetches the table's description again
// through TableOf, so a cell follows changes in the table and has to cope with a row or column
// that no longer exists. The functions are hooked into the class and the AtkTableCell interface
// when GObject registers the type; New then fills in the position and the parent.
VerloCellAccessible* Self(gpointer object) {
    return reinterpret_cast<VerloCellAccessible*>(object);
}

core::AccessibleTable TableOf(AtkObject* cell) {
    AtkObject* table = atk_object_get_parent(cell);
    if (table == nullptr) {
        return {};
    }
    // A parent without table contents counts as an empty table, so callers need no null check.
    return WindowAccessible::InfoOf(table).table.value_or(core::AccessibleTable{});
}

std::string TextOf(AtkObject* cell) {
    core::AccessibleTable table = TableOf(cell);
    size_t row = static_cast<size_t>(Self(cell)->row);
    size_t column = static_cast<size_t>(Self(cell)->column);
    // Handled before the row is used as an index: -1 turned into size_t is a huge number. Rows may
    // differ in length, so the column is checked against its own row below.
    if (Self(cell)->row < 0) {
        return column < table.headings.size() ? table.headings[column] : "";
    }
    if (row >= table.rows.size() || column >= table.rows[row].size()) {
        return "";
    }
    return table.rows[row][column];
}

const gchar* GetName(AtkObject* cell) {
    // ATK expects a string that the object owns, so the text is kept in the cell's name field,
    // which Finalize frees.
    return WindowAccessible::Keep(Self(cell)->name, TextOf(cell));
}

AtkRole GetRole(AtkObject* cell) {
    return Self(cell)->row < 0 ? ATK_ROLE_COLUMN_HEADER : ATK_ROLE_TABLE_CELL;
}

gint GetIndexInParent(AtkObject* cell) {
    if (Self(cell)->row < 0) {
        return -1;
    }
    // Cells count row by row: with 3 headings, row 2 and column 1 give 2 * 3 + 1 = 7. Headers lie
    // outside this count and answer -1.
    return Self(cell)->row * static_cast<gint>(TableOf(cell).headings.size()) + Self(cell)->column;
}

AtkStateSet* RefStateSet(AtkObject* cell) {
    AtkStateSet* set = atk_state_set_new();
    core::AccessibleTable table = TableOf(cell);
    // The table has shrunk below this row. A header's -1 passes this test, even with no rows at
    // all.
    if (Self(cell)->row >= static_cast<gint>(table.rows.size())) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE,
                               ATK_STATE_SHOWING, ATK_STATE_TRANSIENT}) {
        atk_state_set_add_state(set, state);
    }
    if (Self(cell)->row >= 0) {
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
    }
    // The first test keeps a header from matching a selectedRow of -1.
    if (Self(cell)->row >= 0 && Self(cell)->row == table.selectedRow) {
        atk_state_set_add_state(set, ATK_STATE_SELECTED);
    }
    return set;
}

// AtkTableCell: the cell's place in its table and its column's header.
gint GetSpan(AtkTableCell*) {
    return 1;
}

gboolean GetPosition(AtkTableCell* cell, gint* row, gint* column) {
    *row = Self(cell)->row;
    *column = Self(cell)->column;
    // For a header the outputs are still set, row being -1, but FALSE says that it has no place
    // among the cells.
    return Self(cell)->row >= 0;
}

gboolean GetRowColumnSpan(AtkTableCell* cell, gint* row, gint* column, gint* rowSpan,
                          gint* columnSpan) {
    *rowSpan = *columnSpan = 1;
    return GetPosition(cell, row, column);
}

GPtrArray* GetColumnHeaderCells(AtkTableCell* cell) {
    // The array drops one reference per entry when it is freed, so each header put into it needs a
    // reference of its own; the table only lends it.
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
    if (table != nullptr && Self(cell)->row >= 0) {
        if (AtkObject* header = atk_table_get_column_header(ATK_TABLE(table), Self(cell)->column)) {
            g_ptr_array_add(headers, g_object_ref(header));
        }
    }
    return headers;
}

GPtrArray* GetRowHeaderCells(AtkTableCell*) {
    // An empty array, not null: the table has no row headers, and the caller frees the result
    // either way.
    return g_ptr_array_new_with_free_func(g_object_unref);
}

AtkObject* GetTable(AtkTableCell* cell) {
    AtkObject* table = atk_object_get_parent(ATK_OBJECT(cell));
    // The parent is borrowed, but the caller of get_table releases what it gets.
    return table != nullptr ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

void InitTableCell(AtkTableCellIface* iface) {
    iface->get_column_span = GetSpan;
    iface->get_row_span = GetSpan;
    iface->get_position = GetPosition;
    iface->get_row_column_span = GetRowColumnSpan;
    iface->get_column_header_cells = GetColumnHeaderCells;
    iface->get_row_header_cells = GetRowHeaderCells;
    iface->get_table = GetTable;
}

void Finalize(GObject* object);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(VerloCellAccessible, verlo_cell_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, InitTableCell))

static void verlo_cell_accessible_init(VerloCellAccessible*) {}

static void verlo_cell_accessible_class_init(VerloCellAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_role = GetRole;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
}

namespace {

void Finalize(GObject* object) {
    g_free(Self(object)->name);
    // The parent's finalize releases the rest of the object, so it runs after the cell's own field
    // is freed.
    G_OBJECT_CLASS(verlo_cell_accessible_parent_class)->finalize(object);
}

}  // namespace

GType CellAccessible::Type() {
    return verlo_cell_accessible_get_type();
}

AtkObject* CellAccessible::New(AtkObject* table, int row, int column) {
    auto* cell = ATK_OBJECT(g_object_new(Type(), nullptr));
    // GObject hands out zeroed memory, so name starts as null and row and column would read as 0,
    // a real cell, if not set here.
    Self(cell)->row = row;
    Self(cell)->column = column;
    // ATK takes a reference on the parent, so the table's object lives at least as long as its
    // cells.
    atk_object_set_parent(cell, table);
    return cell;
}

}  // namespace host
