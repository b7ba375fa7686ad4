// SPDX-License-Identifier: MIT
#include <memory>

#include "ControlFixture.h"

namespace {

using widgets::ListItemChange;
using widgets::ListItemFocused;
using widgets::ListItemSelected;
using widgets::ListItemStateChanged;

constexpr gfx::Colour kText = gfx::Rgb(255, 255, 0);

// A list at (10, 10), 200 wide and 3.5 rows high, set up as the dialog does, with three
// columns: 60 right-aligned, 50 left-aligned, 40 centred. Its texts are yellow, so the
// selected row's are blue; the image under it has no blue and no light yellow.
class ListCtrlTest : public ControlFixture {
protected:
    void SetUp() override {
        list = std::make_unique<controls::SkinListView>(reports);
        list->SetTextFont(gfx::Font("DejaVu Sans", -12, false, false));
        int height = list->RowHeight() * 7 / 2;
        rect = {10, 10, 210, 10 + height};
        ASSERT_TRUE(list->CreateChild(window, rect));
        list->ColumnCount = 3;
        list->InsertColumn(0, "File", gfx::TextAlign::Right, 60);
        list->FirstColumnAlignment = gfx::TextAlign::Right;
        list->InsertColumn(1, "Size", gfx::TextAlign::Left, 50);
        list->InsertColumn(2, "State", gfx::TextAlign::Center, 40);
        list->SetSkin(rect, mainSlot);
        list->NameAfter({7, "LIST_URL", {}});
        list->TextColour = kText;
        list->SelectedTextColour = kText ^ 0xffffff;
        list->ScrollerName = "SCROLL_URL";
        host.Settle();
    }
    void Fill(int rows) {
        for (int r = 0; r < rows; ++r) {
            list->InsertItem(r, "IIII");
            list->SetItemText(r, 1, "II");
            list->SetItemText(r, 2, "II");
        }
        reports.listChanges.clear();
        host.Settle();
    }
    void Bind() {
        scroller = std::make_unique<controls::SkinScrollBar>(reports, true);
        ASSERT_TRUE(scroller->CreateChild(window, kScrollerRect, 0));
        scroller->SetSkin(kScrollerRect, mainSlot, thumbPath, thumbPressedPath);
        scroller->SetRange(0, 100);
        reports.scrollers.push_back(scroller.get());
        list->BindScroller(scroller.get());
        host.Settle();
    }
    // Window rectangle of row r (counted from the list's top row) between x0 and x1
    // (list coordinates).
    gfx::Rect Band(int r, int x0 = 0, int x1 = 200) const {
        int h = list->RowHeight();
        return {rect.left + x0, rect.top + r * h, rect.left + x1, rect.top + (r + 1) * h};
    }
    template <typename Test>
    int Count(const gfx::Rect& area, Test test) {
        host.Settle();
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                count += test(window.BackBuffer()->Pixel(x, y), main.Pixel(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // Yellow text: the image under the list has no green this strong.
    int Normal(const gfx::Rect& area) {
        return Count(area, [](uint32_t p, uint32_t) { return ((p >> 8) & 0xff) >= 0x90; });
    }
    int Selected(const gfx::Rect& area) {
        return Count(area, [](uint32_t p, uint32_t) { return (p & 0xff) >= 0x80; });
    }
    // First and last list x of the columns of the area that differ from the image.
    std::pair<int, int> InkColumns(const gfx::Rect& area) {
        int first = -1, last = -1;
        for (int x = area.left; x < area.right; ++x) {
            if (Count({x, area.top, x + 1, area.bottom},
                      [](uint32_t p, uint32_t image) { return p != image; }) > 0) {
                first = first < 0 ? x - rect.left : first;
                last = x - rect.left;
            }
        }
        return {first, last};
    }

    static constexpr gfx::Rect kScrollerRect{215, 10, 227, 210};
    gfx::Rect rect;
    std::unique_ptr<controls::SkinListView> list;
    std::unique_ptr<controls::SkinScrollBar> scroller;
};

TEST_F(ListCtrlTest, DrawsOnlyTheRowsThatFitEntirely) {
    Fill(10);
    ASSERT_EQ(list->GetCountPerPage(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_GT(Normal(Band(r)), 0) << "row " << r;
    }
    EXPECT_TRUE(ShowsImage({rect.left, Band(3).top, rect.right, rect.bottom}, main));
}

// Rows are as high as the list's font needs: a large font's row shows its text whole,
// the comma of "37,000" too (rows were sized from the default font and cut it to a dot).
TEST_F(ListCtrlTest, RowsAreAsHighAsTheListsFont) {
    for (int pixels : {12, 20, 30}) {
        list->SetTextFont(gfx::Font("DejaVu Sans", -pixels, false, false));
        list->DeleteAllItems();
        Fill(2);
        list->SetItemText(0, 0, "37,000");
        int top = -1;
        int bottom = -1;
        for (int y = rect.top; y < rect.bottom; ++y) {
            if (Normal({rect.left, y, rect.left + 60, y + 1}) > 0) {
                top = top < 0 ? y : top;
                bottom = y < Band(1).top ? y : bottom;
            }
        }
        EXPECT_GE(bottom - top + 1, pixels * 3 / 4) << pixels << ": the text of row 0 is cut";
        EXPECT_LT(bottom, Band(1).top) << pixels;
    }
}

TEST_F(ListCtrlTest, SelectedRowInTheInverseColourWithoutABand) {
    Fill(3);
    list->SetItemText(1, 2, "");
    list->SetItemState(1, ListItemSelected, ListItemSelected);
    EXPECT_GT(Selected(Band(1)), 0);
    EXPECT_EQ(Normal(Band(1)), 0);
    EXPECT_GT(Normal(Band(0)), 0);
    EXPECT_EQ(Selected(Band(0)), 0);
    EXPECT_TRUE(ShowsImage(Band(1, 110, 200), main)) << "nothing behind the empty cell";
}

TEST_F(ListCtrlTest, ColumnsAlignIndentAndClipTheirTexts) {
    Fill(1);
    list->SetItemText(0, 1, std::string(40, 'I'));
    EXPECT_EQ(list->GetColumn(0).format, gfx::TextAlign::Left) << "the platform keeps it left";
    auto [first0, last0] = InkColumns(Band(0, 0, 60));
    EXPECT_GE(last0, 57) << "column 0 follows its own right alignment";
    EXPECT_GT(first0, 30);
    auto [first1, last1] = InkColumns(Band(0, 60, 110));
    EXPECT_NEAR(first1, 62, 1) << "two pixels in from the column's edge";
    EXPECT_GE(last1, 106);
    EXPECT_LE(last1, 109) << "cut at the column's right edge";
    EXPECT_EQ(InkColumns(Band(0, 110, 120)), std::make_pair(-1, -1));
    auto [first2, last2] = InkColumns(Band(0, 110, 150));
    int width = list->Font().TextWidth("II");
    EXPECT_NEAR((first2 + last2 + 1) / 2, 112 + 38 / 2, 2);
    EXPECT_LE(last2 - first2 + 1, width + 1);
}

TEST_F(ListCtrlTest, RowWithEmptyCellsShowsOnlyTheBackground) {
    Fill(3);
    for (int c = 0; c < 3; ++c) {
        list->SetItemText(1, c, "");
    }
    EXPECT_TRUE(ShowsImage(Band(1), main));
}

TEST_F(ListCtrlTest, ItemChangesGoToTheDialogWithTheListsIndex) {
    Fill(3);
    host.Click(window, {Band(1).left + 5, Band(1).top + 3});
    unsigned both = ListItemSelected | ListItemFocused;
    ASSERT_EQ(reports.listChanges.size(), 1u);
    EXPECT_EQ(reports.listChanges[0].first, 7);
    EXPECT_EQ(reports.listChanges[0].second, (ListItemChange{1, 0, both, ListItemStateChanged}));
    EXPECT_TRUE(list->SelectionChanged) << "without a scroll bar the flag stays";
    EXPECT_GT(Selected(Band(1)), 0);
}

TEST_F(ListCtrlTest, BoundScrollBarFollowsTheSelection) {
    Fill(10);
    Bind();
    list->SetFocus();
    host.Click(window, {Band(1).left + 5, Band(1).top + 3});
    EXPECT_EQ(scroller->GetScrollPos(), 1);
    EXPECT_FALSE(list->SelectionChanged);
    host.PressKey(core::VK_END);
    EXPECT_EQ(list->GetTopIndex(), 7);
    EXPECT_EQ(scroller->GetScrollPos(), 9);
    // Scrolled out of view: the row below the last one that fits.
    list->EnsureVisible(0, false);
    list->SyncScroller();
    EXPECT_EQ(scroller->GetScrollPos(), 3);
    list->EnsureVisible(9, false);
    list->SetItemState(-1, 0, ListItemSelected);
    host.Settle();
    EXPECT_EQ(scroller->GetScrollPos(), 10) << "nothing selected: below the last row that fits";
}

TEST_F(ListCtrlTest, DialogScrollsTheListWhenItsScrollBarMoves) {
    Fill(10);
    Bind();
    // As the download window does: the range of the rows, row 0 selected.
    scroller->SetRange(0, 9);
    list->SetItemState(0, ListItemSelected | ListItemFocused, ListItemSelected | ListItemFocused);
    host.Settle();
    ASSERT_EQ(scroller->GetScrollPos(), 0);
    gfx::Point below{kScrollerRect.left + 5, kScrollerRect.top + 150};
    host.Press(window, below);
    host.Advance(host::HeadlessHost::kHoverTimeMs * 5);
    int position = scroller->GetScrollPos();
    ASSERT_EQ(position, 6);
    host.MoveMouse(window, below.Offset(0, 1));
    host.Release(window, below.Offset(0, 1));
    EXPECT_EQ(reports.scrollerChanges,
              (std::vector<RecordingReports::ScrollerChange>{{0, 4, 6}, {0, 8, 6}}));
    int top = list->GetTopIndex();
    EXPECT_TRUE(top <= 6 && 6 <= top + list->GetCountPerPage()) << "row 6 shows, at least partly";
    EXPECT_GT(top, 0);
}

// The wheel scrolls the list three rows a notch, over the list or over its scroll bar,
// and the scroll bar follows (it did nothing); the selection stays where it was.
TEST_F(ListCtrlTest, TheWheelScrollsTheListAndItsScrollBarFollows) {
    Fill(20);
    Bind();
    scroller->SetRange(0, 19);
    list->SetItemState(0, ListItemSelected, ListItemSelected);
    const gfx::Point overList{rect.left + 20, rect.top + 5};
    const gfx::Point overScroller{kScrollerRect.left + 5, kScrollerRect.top + 50};
    const struct {
        gfx::Point at;
        int notches;
        int top;
    } steps[] = {{overList, -1, 3},  {overList, -2, 9},     {overScroller, -1, 12},
                 {overList, -9, 17}, {overScroller, 2, 11}, {overList, 9, 0}};
    for (const auto& step : steps) {
        host.Wheel(window, step.at, step.notches);
        EXPECT_EQ(list->GetTopIndex(), step.top) << step.notches;
        int bottom = std::min(step.top + list->GetCountPerPage(), 19);
        EXPECT_EQ(scroller->GetScrollPos(), step.top == 0 ? 0 : bottom) << step.notches;
    }
    EXPECT_EQ(list->GetNextSelected(), 0);
}

TEST_F(ListCtrlTest, ScrollBarNamedByNoneLeavesTheListUnboundAndBindingsEndWithEitherSide) {
    Fill(3);
    list->BindScroller(nullptr);  // what the dialog does when no scroll bar bears the name
    list->SetItemState(0, ListItemSelected, ListItemSelected);
    host.Settle();
    EXPECT_TRUE(list->SelectionChanged);
    Bind();
    EXPECT_EQ(scroller->BoundList, list.get());
    scroller.reset();
    EXPECT_EQ(list->Scroller, nullptr);
    Bind();
    list.reset();
    EXPECT_EQ(scroller->BoundList, nullptr);
}

}  // namespace
