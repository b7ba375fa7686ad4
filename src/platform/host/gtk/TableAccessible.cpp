// SPDX-License-Identifier: MIT
#include "platform/host/gtk/TableAccessible.h"

#include "platform/host/gtk/CellAccessible.h"

namespace host {

namespace {

// Answers ATK's table and selection queries for a list window. Queries about rows, columns and
// selection read the window's current info afresh, so only the cell objects are kept between
// calls. Children are numbered row by row, which lets an index and a row and column pair be turned
// into each other by the column count. A request to select goes out as a command for later, while
// changes in the window come back through TableChanged, which emits the ATK signals and then hands
// on to the parent class. The kept cells are released on detach and again, if there are some, on
// finalization.
VerloTableAccessible* Self(gpointer object) {
    return reinterpret_cast<VerloTableAccessible*>(object);
}

// A window whose info has no table gets a default-made one, so callers need no separate case for
// it.
core::AccessibleTable TableOf(gpointer object) {
    return WindowAccessible::InfoOf(ATK_OBJECT(object)).table.value_or(core::AccessibleTable{});
}

gint Rows(const core::AccessibleTable& table) {
    return static_cast<gint>(table.rows.size());
}

gint Columns(const core::AccessibleTable& table) {
    return static_cast<gint>(table.headings.size());
}

// The cell's object, made on first use and kept by the table; borrowed.
AtkObject* Cell(gpointer object, int row, int column) {
    // Does no range check: callers check first, and row -1 is the valid key of a column header.
    // The map holds one reference to each cell, so a caller that must hand out an owned object
    // adds its own.
    auto& cells = *Self(object)->cells;
    // Looking up a new key puts a null in the map; the reference to that slot lets the new cell be
    // stored without a second lookup.
    AtkObject*& cell = cells[{row, column}];
    if (cell == nullptr) {
        cell = CellAccessible::New(ATK_OBJECT(object), row, column);
    }
    return cell;
}

// True for data cells only; the header row -1 is outside the range.
bool IsCell(const core::AccessibleTable& table, gint row, gint column) {
    return row >= 0 && row < Rows(table) && column >= 0 && column < Columns(table);
}

// Only queues the command, so the selected row may still be the old one when this returns.
void SelectRow(gpointer object, gint row) {
    WindowAccessible::PerformLater(reinterpret_cast<VerloWindowAccessible*>(object)->handle,
                                   core::AccessibleCommand{core::AccessibleCommand::kSelect, row});
}

gint GetChildCount(AtkObject* object) {
    core::AccessibleTable table = TableOf(object);
    return Rows(table) * Columns(table);
}

AtkObject* RefChild(AtkObject* object, gint index) {
    core::AccessibleTable table = TableOf(object);
    // The column count is tested first because the index is divided by it below.
    if (Columns(table) == 0 || index < 0 || index >= Rows(table) * Columns(table)) {
        return nullptr;
    }
    // With 3 columns, index 7 is row 2 (7 / 3), column 1 (7 % 3). ATK expects the caller to own
    // the returned child, hence the added reference.
    return ATK_OBJECT(g_object_ref(Cell(object, index / Columns(table), index % Columns(table))));
}

AtkObject* RefAt(AtkTable* object, gint row, gint column) {
    if (!IsCell(TableOf(object), row, column)) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(Cell(object, row, column)));
}

// The reverse of RefChild's split: row 2, column 1 of 3 columns gives 2 * 3 + 1 = 7. A position
// outside the table gives -1.
gint GetIndexAt(AtkTable* object, gint row, gint column) {
    core::AccessibleTable table = TableOf(object);
    return IsCell(table, row, column) ? row * Columns(table) + column : -1;
}

gint GetRowAtIndex(AtkTable* object, gint index) {
    gint columns = Columns(TableOf(object));
    // Without columns there is nothing to divide by, and the answer is -1, as for a negative
    // index.
    return columns > 0 && index >= 0 ? index / columns : -1;
}

gint GetColumnAtIndex(AtkTable* object, gint index) {
    gint columns = Columns(TableOf(object));
    return columns > 0 && index >= 0 ? index % columns : -1;
}

gint GetRowCount(AtkTable* object) {
    return Rows(TableOf(object));
}

gint GetColumnCount(AtkTable* object) {
    return Columns(TableOf(object));
}

AtkObject* GetColumnHeader(AtkTable* object, gint column) {
    if (column < 0 || column >= Columns(TableOf(object))) {
        return nullptr;
    }
    // Borrowed, unlike the results of RefAt and RefChild: ATK does not release a column header, so
    // no reference is added.
    return Cell(object, -1, column);
}

// The heading is read as the header object's accessible name, and the string stays owned by that
// object.
const gchar* GetColumnDescription(AtkTable* object, gint column) {
    AtkObject* header = GetColumnHeader(object, column);
    return header != nullptr ? atk_object_get_name(header) : nullptr;
}

gboolean IsRowSelected(AtkTable* object, gint row) {
    // A negative selectedRow means no selection, so a negative row must be refused before the two
    // are compared.
    return row >= 0 && TableOf(object).selectedRow == row;
}

// Selection goes by whole rows, so the column plays no part.
gboolean IsSelected(AtkTable* object, gint row, gint) {
    return IsRowSelected(object, row);
}

// At most one row is selected. The array is allocated with g_new and the caller frees it with
// g_free; without a selection it is null and the count 0.
gint GetSelectedRows(AtkTable* object, gint** selected) {
    gint row = TableOf(object).selectedRow;
    if (row < 0) {
        *selected = nullptr;
        return 0;
    }
    *selected = g_new(gint, 1);
    (*selected)[0] = row;
    return 1;
}

gboolean AddRowSelection(AtkTable* object, gint row) {
    if (row < 0 || row >= Rows(TableOf(object))) {
        return FALSE;
    }
    SelectRow(object, row);
    // TRUE says the request was accepted, not that the row is selected yet.
    return TRUE;
}

void InitTable(AtkTableIface* iface) {
    iface->ref_at = RefAt;
    iface->get_index_at = GetIndexAt;
    iface->get_row_at_index = GetRowAtIndex;
    iface->get_column_at_index = GetColumnAtIndex;
    iface->get_n_rows = GetRowCount;
    iface->get_n_columns = GetColumnCount;
    iface->get_column_header = GetColumnHeader;
    iface->get_column_description = GetColumnDescription;
    iface->is_row_selected = IsRowSelected;
    iface->is_selected = IsSelected;
    iface->get_selected_rows = GetSelectedRows;
    iface->add_row_selection = AddRowSelection;
}

// AtkSelection over the children: selecting a cell selects its row, whose cells are then
// the selected children.
gboolean AddSelection(AtkSelection* object, gint index) {
    core::AccessibleTable table = TableOf(object);
    if (Columns(table) == 0 || index < 0 || index >= Rows(table) * Columns(table)) {
        return FALSE;
    }
    SelectRow(object, index / Columns(table));
    return TRUE;
}

gboolean IsChildSelected(AtkSelection* object, gint index) {
    core::AccessibleTable table = TableOf(object);
    // With 3 columns and row 2 selected, indexes 6 to 8 are the selected children.
    return Columns(table) > 0 && index >= 0 && table.selectedRow >= 0 &&
           index / Columns(table) == table.selectedRow;
}

gint GetSelectionCount(AtkSelection* object) {
    core::AccessibleTable table = TableOf(object);
    // Each cell of the selected row counts as one selected child.
    return table.selectedRow >= 0 ? Columns(table) : 0;
}

// Here the index counts within the selection, not among all children. As the selection is one row,
// it equals the column.
AtkObject* RefSelection(AtkSelection* object, gint index) {
    core::AccessibleTable table = TableOf(object);
    if (table.selectedRow < 0 || index < 0 || index >= Columns(table)) {
        return nullptr;
    }
    return ATK_OBJECT(g_object_ref(Cell(object, table.selectedRow, index)));
}

void InitSelection(AtkSelectionIface* iface) {
    iface->add_selection = AddSelection;
    iface->is_child_selected = IsChildSelected;
    iface->get_selection_count = GetSelectionCount;
    iface->ref_selection = RefSelection;
}

// May run twice, on detach and on finalization: clearing the map leaves nothing for the second
// call to release. A cell that someone else still references lives on after this.
void ReleaseCells(gpointer object) {
    for (auto& [key, cell] : *Self(object)->cells) {
        g_object_unref(cell);
    }
    Self(object)->cells->clear();
}

// Declared ahead because class_init needs them, while their bodies need the parent class pointer
// that the type macro below defines.
void Finalize(GObject* object);
void TableChanged(AtkObject* object, core::AccessibleChange change);
void TableDetach(AtkObject* object);

}  // namespace

G_DEFINE_TYPE_WITH_CODE(VerloTableAccessible, verlo_table_accessible, WindowAccessible::Type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, InitTable)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, InitSelection))

static void verlo_table_accessible_init(VerloTableAccessible* self) {
    // GObject allocates the instance as raw zeroed memory and runs no C++ constructors, so the map
    // is held by pointer, made here and deleted in Finalize.
    self->cells = new std::map<std::pair<int, int>, AtkObject*>;
}

static void verlo_table_accessible_class_init(VerloTableAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    ATK_OBJECT_CLASS(klass)->get_n_children = GetChildCount;
    ATK_OBJECT_CLASS(klass)->ref_child = RefChild;
    // The cast works because each class struct starts with its parent's. These two entries replace
    // the window's own, so both functions call the parent's version themselves.
    auto* window = reinterpret_cast<VerloWindowAccessibleClass*>(klass);
    window->changed = TableChanged;
    window->detach = TableDetach;
}

namespace {

void Finalize(GObject* object) {
    ReleaseCells(object);
    delete Self(object)->cells;
    // The parent finalizes last, after this type's own fields are gone.
    G_OBJECT_CLASS(verlo_table_accessible_parent_class)->finalize(object);
}

void TableChanged(AtkObject* object, core::AccessibleChange change) {
    // New rows are told as a changed model and changed visible data; a state change is told as a
    // possible change of selection. Whatever the kind, the parent class hears of it too.
    if (change == core::AccessibleChange::Rows) {
        g_signal_emit_by_name(object, "model-changed");
        g_signal_emit_by_name(object, "visible-data-changed");
    } else if (change == core::AccessibleChange::States) {
        g_signal_emit_by_name(object, "selection-changed");
    }
    reinterpret_cast<VerloWindowAccessibleClass*>(verlo_table_accessible_parent_class)
        ->changed(object, change);
}

void TableDetach(AtkObject* object) {
    ReleaseCells(object);
    reinterpret_cast<VerloWindowAccessibleClass*>(verlo_table_accessible_parent_class)
        ->detach(object);
}

}  // namespace

GType TableAccessible::Type() {
    return verlo_table_accessible_get_type();
}

}  // namespace host
