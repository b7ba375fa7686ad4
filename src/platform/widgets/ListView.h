// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/TextFormat.h"
#include "platform/widgets/ListItemChange.h"

namespace widgets {

// A list view in report form without header or scroll bars of its own: columns with a
// heading, a width and an alignment; rows of cell texts of fixed height; one selected
// row at most and one focused row; the first visible row; selection with the pointer and
// the keyboard (up, down, page up, page down, home, end). Every change of a row's state
// is announced through OnItemChanged, every key through OnListKeyDown. The list is a tab
// stop; its shown focus is a dotted line around the focused row.
class ListView : public core::Window {
public:
    ListView() { SetFocusPolicy(core::FocusPolicy::Tab); }

    struct Column {
        std::string heading;
        int width = 0;
        gfx::TextAlign format = gfx::TextAlign::Left;
    };

    // Inserts a column at index (at the end when beyond it). Column 0 is always kept
    // left-aligned, whatever format it is given. Answers the index or -1.
    int InsertColumn(int index, const std::string& heading, gfx::TextAlign format, int width);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    // The column's record; a column that does not exist reads as an empty one.
    Column GetColumn(int column) const;

    // Inserts a row with the text of column 0 at row (at the end when beyond it); answers
    // its index or -1.
    int InsertItem(int row, const std::string& text);
    bool DeleteItem(int row);
    void DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(rows_.size()); }
    bool SetItemText(int row, int column, const std::string& text);
    // The cell's text; empty for cells that do not exist.
    std::string GetItemText(int row, int column) const;
    // Sets the state bits in mask to those of state. Selecting a row deselects the
    // others, focusing one unfocuses the others.
    bool SetItemState(int row, unsigned state, unsigned mask);
    unsigned GetItemState(int row, unsigned mask) const;
    // The first selected row after `after` (-1: from the start), or -1.
    int GetNextSelected(int after = -1) const;

    // The window's font sets the row height, worked out once per font.
    void SetFont(const gfx::Font& font, bool redraw);
    const gfx::Font& Font() const { return font_; }
    int RowHeight() const;
    int GetTopIndex() const { return top_; }
    // How many rows fit entirely in the client area.
    int GetCountPerPage() const;
    // Scrolls so that the row shows: entirely, or at least partly when partialOk.
    bool EnsureVisible(int row, bool partialOk);
    // The cell's rectangle in client coordinates (rows above the top have negative y).
    gfx::Rect GetSubItemRect(int row, int column) const;
    // The row under a client point, or -1.
    int HitTest(gfx::Point p) const;

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    bool OnKeyDown(int key, unsigned keys) override;
    // Scrolls three rows per notch, as desktop lists do; the selection stays.
    void OnMouseWheel(int notches, unsigned keys, gfx::Point p) override;

    // A table of the rows' cell texts under the column headings. It names no action: a
    // "select" command with a row selects it (and scrolls it into view) as a click would.
    core::AccessibleInfo Describe() const override;
    bool Perform(const core::AccessibleCommand& command) override;

protected:
    // Draws the shown focus around the focused row (around the whole list when it has no
    // rows); nothing unless the list shows its focus.
    void DrawFocus(gfx::Canvas& canvas) const;
    // The whole width of a row, in client coordinates.
    gfx::Rect RowBand(int row) const;
    // Whether any of the row lies in a client area, such as the one a paint is asked for.
    bool RowInArea(int row, const gfx::Rect& area) const;
    virtual void OnItemChanged(const ListItemChange& change);
    virtual void OnListKeyDown(int key);

private:
    struct Row {
        std::vector<std::string> cells;
        unsigned state = 0;
    };

    void ChangeState(int row, unsigned state, unsigned mask);
    // Repaints a row whose text or state changed, when any of it can show.
    void InvalidateRow(int row);
    void SelectAndFocus(int row);
    int FocusedRow() const;
    void ScrollTo(int top);
    int MaxTop() const;

    std::vector<Column> columns_;
    std::vector<Row> rows_;
    gfx::Font font_;
    // The row height of font_; 0 until it is first asked for after a change of font.
    mutable int rowHeight_ = 0;
    int top_ = 0;
};

}  // namespace widgets
