// SPDX-License-Identifier: MIT
#include "platform/widgets/ListView.h"

#include <algorithm>

namespace widgets {
namespace {

// Keeps rows of text cells under columns, paints those in view and turns presses and keys into row
// states. `top_`, the first row shown, and RowHeight fix where each row lies, for painting as for
// hit testing. States change through SetItemState, which leaves at most one row selected and one
// focused, and then ChangeState, which repaints and reports to OnItemChanged. Deleting a row or
// changing the font calls ScrollTo, which keeps `top_` between 0 and MaxTop.
constexpr gfx::Colour kWhite = gfx::Rgb(255, 255, 255);
constexpr gfx::Colour kBlack = gfx::Rgb(0, 0, 0);
constexpr gfx::Colour kHighlight = gfx::Rgb(0, 120, 215);
// Space between a row's text and the row's edges.
constexpr int kRowPadding = 2;
constexpr int kCellIndent = 2;
constexpr int kRowsPerWheelNotch = 3;

}  // namespace

// An index past the end appends. Returns the place the column got, or -1 for a negative index.
int ListView::InsertColumn(int index, const std::string& heading, gfx::TextAlign format,
                           int width) {
    if (index < 0) {
        return -1;
    }
    index = std::min(index, ColumnCount());
    columns_.insert(columns_.begin() + index, Column{heading, std::max(0, width), format});
    // Column 0 is left-aligned whatever `format` says. An earlier first column was changed the
    // same way and stays left-aligned when pushed right.
    columns_.front().format = gfx::TextAlign::Left;
    for (Row& row : rows_) {
        // A row stores only the cells it was given, and GetItemText reads missing ones as empty.
        // Inserting at 1 turns {"a", "b"} into {"a", "", "b"} and leaves {"a"} alone.
        if (static_cast<int>(row.cells.size()) > index) {
            row.cells.insert(row.cells.begin() + index, std::string());
        }
    }
    Invalidate(true);
    return index;
}

ListView::Column ListView::GetColumn(int column) const {
    return column >= 0 && column < ColumnCount() ? columns_[column] : Column{};
}

// A row past the end appends. Later rows move down with their states, and OnItemChanged is not
// called.
int ListView::InsertItem(int row, const std::string& text) {
    if (row < 0) {
        return -1;
    }
    row = std::min(row, GetItemCount());
    rows_.insert(rows_.begin() + row, Row{{text}, 0});
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Rows);
    return row;
}

bool ListView::DeleteItem(int row) {
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    rows_.erase(rows_.begin() + row);
    // Fewer rows can leave the old top too large: with 10 rows, 4 to a page and top 6, a deletion
    // lowers MaxTop to 5.
    ScrollTo(top_);
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Rows);
    return true;
}

void ListView::DeleteAllItems() {
    rows_.clear();
    top_ = 0;
    Invalidate(true);
    AccessibleChanged(core::AccessibleChange::Rows);
}

bool ListView::SetItemText(int row, int column, const std::string& text) {
    // Column 0 is accepted even before there are columns, since InsertItem gives a row its first
    // cell.
    if (row < 0 || row >= GetItemCount() || column < 0 || (column > 0 && column >= ColumnCount())) {
        return false;
    }
    std::vector<std::string>& cells = rows_[row].cells;
    if (static_cast<int>(cells.size()) <= column) {
        cells.resize(column + 1);
    }
    cells[column] = text;
    InvalidateRow(row);
    AccessibleChanged(core::AccessibleChange::Rows);
    unsigned state = rows_[row].state;
    // Reported even when the text is the same as before, unlike a state, which ChangeState reports
    // only if it differs.
    OnItemChanged({row, state, state, ListItemTextChanged});
    return true;
}

std::string ListView::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetItemCount() || column < 0) {
        return {};
    }
    const std::vector<std::string>& cells = rows_[row].cells;
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

// Copies the bits of `mask` from `state` and keeps the rest: old 3, state 0 and mask 1 give 2. The
// row is not checked here, so callers must pass a valid one.
void ListView::ChangeState(int row, unsigned state, unsigned mask) {
    unsigned old = rows_[row].state;
    unsigned now = (old & ~mask) | (state & mask);
    if (now == old) {
        return;
    }
    rows_[row].state = now;
    InvalidateRow(row);
    AccessibleChanged(core::AccessibleChange::States);
    OnItemChanged({row, old, now, ListItemStateChanged});
}

bool ListView::SetItemState(int row, unsigned state, unsigned mask) {
    if (row == -1) {
        for (int r = 0; r < GetItemCount(); ++r) {
            // Each row goes through the single-selection rule below, so setting a bit on all rows
            // leaves it on the last one.
            SetItemState(r, state, mask);
        }
        return true;
    }
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    // Single selection and one focused row: taking a bit from the others first.
    unsigned exclusive = state & mask & (ListItemSelected | ListItemFocused);
    // Only bits being set are taken from other rows; clearing touches just this row. If row 0
    // holds both bits and row 2 gets selected, row 0 keeps its focus bit, and its loss is reported
    // before row 2's gain.
    for (int r = 0; exclusive != 0 && r < GetItemCount(); ++r) {
        if (r != row) {
            ChangeState(r, 0, exclusive);
        }
    }
    ChangeState(row, state, mask);
    return true;
}

unsigned ListView::GetItemState(int row, unsigned mask) const {
    return row >= 0 && row < GetItemCount() ? rows_[row].state & mask : 0;
}

// Searches the rows behind `after`; -1 starts at row 0, and the result is -1 when none is left.
int ListView::GetNextSelected(int after) const {
    for (int r = std::max(0, after + 1); r < GetItemCount(); ++r) {
        if ((rows_[r].state & ListItemSelected) != 0) {
            return r;
        }
    }
    return -1;
}

// Falls back to the selected row when no row has the focus bit, and to -1 when there is neither.
int ListView::FocusedRow() const {
    for (int r = 0; r < GetItemCount(); ++r) {
        if ((rows_[r].state & ListItemFocused) != 0) {
            return r;
        }
    }
    return GetNextSelected();
}

void ListView::SetFont(const gfx::Font& font, bool redraw) {
    font_ = font;
    // Zero makes RowHeight measure the new font at its next use. This must come before ScrollTo,
    // whose limit depends on the row height.
    rowHeight_ = 0;
    ScrollTo(top_);
    if (redraw) {
        Invalidate(true);
    }
}

int ListView::RowHeight() const {
    if (rowHeight_ == 0) {
        rowHeight_ = font_.LineHeight() + kRowPadding;
    }
    return rowHeight_;
}

// Whole rows only: a height of 50 with rows of 16 gives 3, though 2 pixels of a fourth show. Code
// that must reach that row goes one further.
int ListView::GetCountPerPage() const {
    return ClientRect().Height() / RowHeight();
}

// The last top that still fills the page; 0 when all rows fit.
int ListView::MaxTop() const {
    return std::max(0, GetItemCount() - GetCountPerPage());
}

void ListView::ScrollTo(int top) {
    top = std::clamp(top, 0, MaxTop());
    if (top != top_) {
        top_ = top;
        Invalidate(true);
    }
}

// Scrolls as little as needed. With `partialOk` a row cut off by the bottom edge counts as
// visible.
bool ListView::EnsureVisible(int row, bool partialOk) {
    if (row < 0 || row >= GetItemCount()) {
        return false;
    }
    int perPage = GetCountPerPage();
    bool partlyShown = ClientRect().Height() % RowHeight() != 0;
    if (row < top_) {
        ScrollTo(row);
    } else if (row >= top_ + perPage && !(partialOk && partlyShown && row == top_ + perPage)) {
        // Makes the row the last whole one: row 9 with 4 to a page gives top 6. In a view lower
        // than one row, the row itself becomes the top.
        ScrollTo(row - std::max(1, perPage) + 1);
    }
    return true;
}

// In client coordinates, so rows above `top_` get a negative top.
gfx::Rect ListView::GetSubItemRect(int row, int column) const {
    int left = 0;
    for (int c = 0; c < column && c < ColumnCount(); ++c) {
        left += columns_[c].width;
    }
    int top = (row - top_) * RowHeight();
    return {left, top, left + GetColumn(column).width, top + RowHeight()};
}

gfx::Rect ListView::RowBand(int row) const {
    int top = (row - top_) * RowHeight();
    return {0, top, ClientRect().right, top + RowHeight()};
}

bool ListView::RowInArea(int row, const gfx::Rect& area) const {
    return !RowBand(row).Intersect(area).IsEmpty();
}

void ListView::InvalidateRow(int row) {
    // The `<=` takes in the row cut off at the bottom.
    if (row >= top_ && row <= top_ + GetCountPerPage()) {
        InvalidateRect(RowBand(row), true);
    }
}

int ListView::HitTest(gfx::Point p) const {
    if (!ClientRect().Contains(p)) {
        return -1;
    }
    // Only the height counts, so a press right of the last column still hits its row. With top 3
    // and rows of 16, y 40 gives 3 + 2 = 5.
    int row = top_ + p.y / RowHeight();
    return row < GetItemCount() ? row : -1;
}

void ListView::SelectAndFocus(int row) {
    unsigned both = ListItemSelected | ListItemFocused;
    SetItemState(row, both, both);
}

void ListView::OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) {
    canvas.Fill(ClientRect(), kWhite);
    gfx::TextFormat format;
    format.singleLine = true;
    for (int row = top_; row < GetItemCount() && row <= top_ + GetCountPerPage(); ++row) {
        if (!RowInArea(row, dirty)) {
            continue;
        }
        bool selected = GetItemState(row, ListItemSelected) != 0;
        if (selected) {
            canvas.Fill(RowBand(row), kHighlight);
        }
        for (int column = 0; column < ColumnCount(); ++column) {
            gfx::Rect cell = GetSubItemRect(row, column);
            format.align = columns_[column].format;
            canvas.DrawText(GetItemText(row, column),
                            {cell.left + kCellIndent, cell.top, cell.right, cell.bottom}, font_,
                            selected ? kWhite : kBlack, format);
        }
    }
    // Comes last, because the row backgrounds would cover the frame.
    DrawFocus(canvas);
}

void ListView::OnLButtonDown(unsigned, gfx::Point p) {
    int row = HitTest(p);
    if (row >= 0) {
        SelectAndFocus(row);
        return;
    }
    // A press beside the rows takes the selection away.
    SetItemState(-1, 0, ListItemSelected);
}

core::AccessibleInfo ListView::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::Table;
    core::AccessibleTable table;
    for (const Column& column : columns_) {
        table.headings.push_back(column.heading);
    }
    for (const Row& row : rows_) {
        std::vector<std::string> cells = row.cells;
        // Lines the cells up with the headings: missing ones become empty, surplus ones are
        // dropped.
        cells.resize(columns_.size());
        table.rows.push_back(std::move(cells));
    }
    table.selectedRow = GetNextSelected();
    info.table = std::move(table);
    return info;
}

// Carries out a selection of an existing row in an enabled list and refuses everything else.
// Unlike a press, it also scrolls, as the row may be out of view.
bool ListView::Perform(const core::AccessibleCommand& command) {
    if (command.action != core::AccessibleCommand::kSelect || command.row < 0 ||
        command.row >= GetItemCount() || !IsEnabled()) {
        return false;
    }
    SelectAndFocus(command.row);
    EnsureVisible(command.row, false);
    return true;
}

void ListView::OnMouseWheel(int notches, unsigned, gfx::Point) {
    // Positive notches scroll towards the start: one notch takes top 10 to 7, and top 2 to 0.
    ScrollTo(top_ - notches * kRowsPerWheelNotch);
}

bool ListView::OnKeyDown(int key, unsigned) {
    // Told of each key, even in an empty list or when the key is not used below. The count is read
    // afterwards, so that rows changed by this call are taken into account.
    OnListKeyDown(key);
    int count = GetItemCount();
    if (count == 0) {
        return false;
    }
    int current = FocusedRow();
    // One row less than a page keeps a row of the old view in sight; at least 1, so that the key
    // still moves in a low view.
    int page = std::max(1, GetCountPerPage() - 1);
    int next = current;
    switch (key) {
        case core::VK_UP:
            next = current - 1;
            break;
        case core::VK_DOWN:
            next = current + 1;
            break;
        case core::VK_PRIOR:
            next = current - page;
            break;
        case core::VK_NEXT:
            next = current + page;
            break;
        case core::VK_HOME:
            next = 0;
            break;
        case core::VK_END:
            next = count - 1;
            break;
        default:
            return false;
    }
    // Also covers a list without a current row: from -1, Down gives 0, while Up gives -2 and ends
    // at 0.
    next = std::clamp(next, 0, count - 1);
    SelectAndFocus(next);
    EnsureVisible(next, false);
    return true;
}

void ListView::DrawFocus(gfx::Canvas& canvas) const {
    if (!ShowsFocus()) {
        return;
    }
    int row = FocusedRow();
    if (row < 0) {
        // Without a current row the frame goes round the whole list, so that the focus still
        // shows.
        canvas.DrawFocusRect(ClientRect());
        return;
    }
    gfx::Rect band = GetSubItemRect(row, 0);
    canvas.DrawFocusRect({0, band.top, ClientRect().right, band.bottom});
}

// Called once the row already holds its new state or text.
void ListView::OnItemChanged(const ListItemChange&) {}

void ListView::OnListKeyDown(int) {}

}  // namespace widgets
