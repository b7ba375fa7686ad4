// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/widgets/ListView.h"

namespace {

using widgets::ListItemChange;
using widgets::ListItemFocused;
using widgets::ListItemSelected;
using widgets::ListItemStateChanged;
using widgets::ListItemTextChanged;

// Drives a ListView on a headless host and checks its cells, selection, scrolling, repainting and
// accessible table. RecordingList notes the item changes, keys and dirty rectangles that reach its
// overrides, and the tests compare these records with what they expect. `Make` has to come first
// in each test: it builds the window, the two columns and the rows. The view it sets up is three
// and a half rows high, and the expected scroll positions and clipped repaints rest on that
// height. Records pile up from the start, so a test that checks a single step clears them before
// it.
class RecordingList : public widgets::ListView {
public:
    std::vector<ListItemChange> changes;
    std::vector<int> keys;
    std::vector<gfx::Rect> paints;

    // Notes the rectangle and then lets the list paint as usual, so recording does not change the
    // picture.
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override {
        paints.push_back(dirty);
        ListView::OnPaint(canvas, dirty);
    }

protected:
    // Only records; ListView's own version is not called. The same goes for `OnListKeyDown`.
    void OnItemChanged(const ListItemChange& change) override { changes.push_back(change); }
    void OnListKeyDown(int key) override { keys.push_back(key); }
};

// Serves as the new state and as the mask of bits to change or read.
constexpr unsigned kBoth = ListItemSelected | ListItemFocused;

// A list 3.5 rows high with two columns and `rows` rows.
class ListViewTest : public ::testing::Test {
protected:
    void Make(int rows) {
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), {0, 0, 300, 200}));
        top.Show(true);
        // Multiplies before dividing to keep the half row: a row height of 16 gives 56, three
        // whole rows and 8 pixels of the fourth.
        int height = list.RowHeight() * 7 / 2;
        ASSERT_TRUE(list.CreateChild(top, {10, 10, 210, 10 + height}));
        // Right alignment is asked for on purpose: the list keeps column 0 left-aligned, which the
        // first test checks. The widths add up to the 200 pixels of the list.
        list.InsertColumn(0, "Name", gfx::TextAlign::Right, 120);
        list.InsertColumn(1, "Size", gfx::TextAlign::Right, 80);
        for (int r = 0; r < rows; ++r) {
            list.InsertItem(r, "row " + std::to_string(r));
        }
        host.Activate(&top);
        host.Settle();
    }
    // A point in the top-level window's coordinates, two pixels into a row. It counts from the top
    // of the view, so it matches the row index only while the list is not scrolled.
    gfx::Point RowPoint(int visibleRow) const {
        return {20, 10 + visibleRow * list.RowHeight() + 2};
    }

    host::HeadlessHost host;
    core::Window top;
    RecordingList list;
};

TEST_F(ListViewTest, ColumnsCellsAndColumnZeroKeptLeft) {
    Make(2);
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.GetColumn(0).format, gfx::TextAlign::Left);
    EXPECT_EQ(list.GetColumn(1).format, gfx::TextAlign::Right);
    EXPECT_EQ(list.GetColumn(1).heading, "Size");
    EXPECT_TRUE(list.SetItemText(1, 1, "42 KB"));
    // A column or row that does not exist is refused with false, and reading such a cell gives ""
    // as an unset cell does.
    EXPECT_FALSE(list.SetItemText(1, 2, "no such column"));
    EXPECT_FALSE(list.SetItemText(2, 0, "no such row"));
    EXPECT_EQ(list.GetItemText(1, 1), "42 KB");
    EXPECT_EQ(list.GetItemText(0, 1), "");
    EXPECT_EQ(list.GetItemText(7, 0), "");
    // An index past the end appends: 99 on two rows gives row 2.
    EXPECT_EQ(list.InsertItem(99, "last"), 2);
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    EXPECT_EQ(list.GetItemText(1, 0), "row 0");
    // Only the one accepted `SetItemText` is reported, not the refused ones or the insertions. The
    // report still says row 1, although the later insertion at 0 has moved that row down.
    ASSERT_EQ(list.changes.size(), 1u);
    EXPECT_EQ(list.changes[0], (ListItemChange{1, 0, 0, ListItemTextChanged}));
}

TEST_F(ListViewTest, SingleSelectionReportsEachRowsOldAndNewState) {
    Make(5);
    list.SetItemState(1, kBoth, kBoth);
    // The mask leaves out the focus bit, so row 1 loses the selection but stays focused.
    list.SetItemState(3, ListItemSelected, ListItemSelected);
    EXPECT_EQ(list.GetNextSelected(), 3);
    EXPECT_EQ(list.GetItemState(1, kBoth), ListItemFocused);
    // Each entry holds the row, its old state, its new state and the kind of change. The row that
    // loses the selection reports before the row that gains it.
    std::vector<ListItemChange> expected = {
        {1, 0, kBoth, ListItemStateChanged},
        {1, kBoth, ListItemFocused, ListItemStateChanged},
        {3, 0, ListItemSelected, ListItemStateChanged},
    };
    EXPECT_EQ(list.changes, expected);
    list.changes.clear();
    list.SetItemState(3, ListItemSelected, ListItemSelected);
    EXPECT_TRUE(list.changes.empty()) << "no change, no report";
}

TEST_F(ListViewTest, RowsThatFitCellRectanglesAndHitTest) {
    Make(10);
    int h = list.RowHeight();
    // The half row at the bottom does not count as part of a page.
    EXPECT_EQ(list.GetCountPerPage(), 3);
    // The cell starts where the 120 pixels of column 0 end and is 80 wide. Rectangles and hit
    // tests use the list's own coordinates, not the window's.
    EXPECT_EQ(list.GetSubItemRect(2, 1), (gfx::Rect{120, 2 * h, 200, 3 * h}));
    EXPECT_EQ(list.HitTest({5, h + 1}), 1);
    EXPECT_EQ(list.HitTest({5, -1}), -1);
    // Row 6 has to show whole, so it becomes the last of three full rows and row 4 the first.
    // Rectangles and hit tests move along with the scrolling.
    list.EnsureVisible(6, false);
    EXPECT_EQ(list.GetTopIndex(), 4);
    EXPECT_EQ(list.GetSubItemRect(4, 0).top, 0);
    EXPECT_EQ(list.HitTest({5, 1}), 4);
}

// `top` is the first visible row to start from, and `expectedTop` the one after `row` has been
// brought into view.
struct VisibleCase {
    int top;
    int row;
    bool partialOk;
    int expectedTop;
};

class EnsureVisibleTest : public ListViewTest, public ::testing::WithParamInterface<VisibleCase> {};

TEST_P(EnsureVisibleTest, ScrollsOnlyAsFarAsNeeded) {
    Make(10);
    // Two calls are needed to reach a given top. For 5, the first shows row 5 at the bottom with
    // row 3 on top, and the second asks for row 7 and so puts row 5 on top.
    list.EnsureVisible(GetParam().top, false);
    list.EnsureVisible(GetParam().top + 2, false);
    ASSERT_EQ(list.GetTopIndex(), GetParam().top);
    EXPECT_EQ(list.EnsureVisible(GetParam().row, GetParam().partialOk),
              GetParam().row >= 0 && GetParam().row < 10);
    EXPECT_EQ(list.GetTopIndex(), GetParam().expectedTop);
}

// A row below the view becomes the last full one: row 4 gives 4 - 2 = 2, and row 9 gives 7. A row
// above becomes the first. `partialOk` spares only a row that already shows in part; a hidden one
// is still scrolled in whole. A row that does not exist leaves the view alone.
INSTANTIATE_TEST_SUITE_P(Cases, EnsureVisibleTest,
                         ::testing::Values(VisibleCase{0, 2, false, 0},   // fully shown
                                           VisibleCase{0, 3, false, 1},   // half shown
                                           VisibleCase{0, 3, true, 0},    // half is enough
                                           VisibleCase{0, 4, true, 2},    // hidden
                                           VisibleCase{5, 2, false, 2},   // above
                                           VisibleCase{0, 9, false, 7},   // last
                                           VisibleCase{3, 10, false, 3},  // no such row
                                           VisibleCase{3, -1, true, 3}));

TEST_F(ListViewTest, PointerSelectsTheRowUnderItAndClearsBesideTheRows) {
    Make(2);
    host.Click(top, RowPoint(1));
    EXPECT_EQ(list.GetNextSelected(), 1);
    EXPECT_TRUE(list.HasFocus());
    // The point is inside the list, which has room for more than its two rows. The click clears
    // the selection, yet row 1 keeps the focus.
    host.Click(top, RowPoint(2));  // below the last row
    EXPECT_EQ(list.GetNextSelected(), -1);
    EXPECT_EQ(list.GetItemState(1, ListItemFocused), ListItemFocused);
}

// `shows` tells whether any part of the row is in view, and so whether a repaint is expected.
struct RepaintCase {
    const char* name;
    int row;
    bool selects;  // a change of state rather than of text
    bool shows;
};

class ListRepaintTest : public ListViewTest, public ::testing::WithParamInterface<RepaintCase> {};

TEST_P(ListRepaintTest, AChangedRowRepaintsOnlyThatRowAndOnlyWhenItShows) {
    Make(10);
    // Drops the paints made while the window was set up, so that only the change below is
    // recorded.
    list.paints.clear();
    const int row = GetParam().row;
    if (GetParam().selects) {
        list.SetItemState(row, ListItemSelected, ListItemSelected);
    } else {
        list.SetItemText(row, 1, "1,024");
    }
    host.Settle();
    int h = list.RowHeight();
    std::vector<gfx::Rect> expected;
    if (GetParam().shows) {
        // The whole row is repainted even if one cell changed. Clipping matters for row 3: with a
        // row height of 16 it spans 48 to 64, but the client area ends at 56.
        expected.push_back(gfx::Rect{0, row * h, 200, (row + 1) * h}.Intersect(list.ClientRect()));
    }
    EXPECT_EQ(list.paints, expected) << GetParam().name;
}

// These names hold spaces and commas, so they are shown in the failure message and not used as
// test names.
INSTANTIATE_TEST_SUITE_P(Cases, ListRepaintTest,
                         ::testing::Values(RepaintCase{"text, first row", 0, false, true},
                                           RepaintCase{"text, middle row", 1, false, true},
                                           RepaintCase{"text, half shown", 3, false, true},
                                           RepaintCase{"text, below", 4, false, false},
                                           RepaintCase{"text, last row", 9, false, false},
                                           RepaintCase{"selected, shown", 2, true, true},
                                           RepaintCase{"selected, below", 8, true, false}));

TEST_F(ListViewTest, RowHeightFollowsTheFont) {
    Make(2);
    int small = list.RowHeight();
    list.SetFont(gfx::Font("Sans", -3 * small, false, false), true);
    // The new height depends on the font's metrics, so the check asks for more than double, not
    // for exactly three times.
    EXPECT_GT(list.RowHeight(), 2 * small);
    list.SetFont(gfx::Font(), true);
    EXPECT_EQ(list.RowHeight(), small);
}

struct KeyCase {
    int key;
    int from;
    int expectedRow;
    int expectedTop;
};

class ListKeyTest : public ListViewTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListKeyTest, KeysMoveTheSelectionAndKeepItInView) {
    Make(10);
    // Selects and focuses the starting row, then scrolls it into view: starting from row 9 puts
    // row 7 on top.
    list.SetItemState(GetParam().from, kBoth, kBoth);
    list.EnsureVisible(GetParam().from, false);
    list.SetFocus();
    host.PressKey(GetParam().key);
    // The hook gets the key exactly once, even where the selection cannot move, as with Down on
    // the last row.
    EXPECT_EQ(list.keys, std::vector<int>{GetParam().key});
    EXPECT_EQ(list.GetNextSelected(), GetParam().expectedRow);
    EXPECT_EQ(list.GetItemState(GetParam().expectedRow, ListItemFocused), ListItemFocused);
    EXPECT_EQ(list.GetTopIndex(), GetParam().expectedTop);
}

// Down from 2 reaches the half-shown row 3, so the top becomes 1. Up from 7 starts with top 5 and
// finds row 6 in view, so nothing scrolls. Page Down from 0 goes to the last full row, 2, and Page
// Up from 9 to the first visible one, 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListKeyTest,
    ::testing::Values(KeyCase{core::VK_DOWN, 0, 1, 0}, KeyCase{core::VK_DOWN, 2, 3, 1},
                      KeyCase{core::VK_DOWN, 9, 9, 7}, KeyCase{core::VK_UP, 0, 0, 0},
                      KeyCase{core::VK_UP, 7, 6, 5}, KeyCase{core::VK_NEXT, 0, 2, 0},
                      KeyCase{core::VK_PRIOR, 9, 7, 7}, KeyCase{core::VK_HOME, 9, 0, 0},
                      KeyCase{core::VK_END, 0, 9, 7}));

}  // namespace

// Assistive technology sees the list as a table of its cells under the headings, and a
// row it selects is selected, focused and scrolled into view as a click would leave it.
TEST_F(ListViewTest, ATableOfTheCellsWhoseRowsSelectThroughAccessibility) {
    Make(6);
    list.SetItemText(1, 1, "2 KB");
    core::AccessibleInfo info = list.Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::Table);
    ASSERT_TRUE(info.table.has_value());
    EXPECT_EQ(info.table->headings, (std::vector<std::string>{"Name", "Size"}));
    ASSERT_EQ(info.table->rows.size(), 6u);
    EXPECT_EQ(info.table->rows[0], (std::vector<std::string>{"row 0", ""}));
    EXPECT_EQ(info.table->rows[1], (std::vector<std::string>{"row 1", "2 KB"}));
    EXPECT_EQ(info.table->selectedRow, -1);

    // The command carries the row to select. Row 5 starts out below the view, so the list has to
    // scroll.
    EXPECT_TRUE(host.PerformAccessible(list, {core::AccessibleCommand::kSelect, 5}));
    EXPECT_EQ(list.GetItemState(5, kBoth), kBoth);
    EXPECT_GT(list.GetTopIndex(), 0) << "scrolled to the row";
    EXPECT_EQ(list.Accessible().table->selectedRow, 5);
    // There is no row 6, and a table does not take a click command. Both are refused and leave row
    // 5 selected.
    EXPECT_FALSE(host.PerformAccessible(list, {core::AccessibleCommand::kSelect, 6}));
    EXPECT_FALSE(host.PerformAccessible(list, {core::AccessibleCommand::kClick, 1}));
    EXPECT_EQ(list.Accessible().table->selectedRow, 5);
}
