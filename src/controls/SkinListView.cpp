// SPDX-License-Identifier: MIT
#include "controls/SkinListView.h"

#include "controls/SkinScrollBar.h"
#include "skin/SkinImages.h"

namespace controls {

using namespace widgets;

SkinListView::~SkinListView() {
    // The scroll bar holds a plain pointer back to this list, which must be cleared before the
    // list goes.
    BindScroller(nullptr);
}

void SkinListView::SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main) {
    skin::CutPiece(Background, main, rect.left, rect.top, rect.right, rect.bottom);
}

// Keeps the pairing mutual and one to one: both former partners are released before the new
// pointers are set. Neither side owns the other.
void SkinListView::BindScroller(SkinScrollBar* scroller) {
    if (Scroller != nullptr) {
        Scroller->BoundList = nullptr;
    }
    Scroller = scroller;
    if (scroller != nullptr) {
        // The list that had this scroll bar must forget it, or unbinding that list later would
        // clear the new binding.
        if (scroller->BoundList != nullptr) {
            scroller->BoundList->Scroller = nullptr;
        }
        scroller->BoundList = this;
    }
}

void SkinListView::SyncScroller() {
    if (Scroller == nullptr) {
        return;
    }
    int top = GetTopIndex();
    int bottom = top + GetCountPerPage();
    int selected = GetNextSelected();
    // With top 5 and 10 rows to a page, bottom is 15: a selected row 8 gives 8, while row 2 or no
    // selection gives 15.
    int position = selected >= 0 && selected >= top && selected <= bottom ? selected : bottom;
    Scroller->SetScrollPos(position, true);
    Scroller->Invalidate(true);
}

void SkinListView::OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, Background.Get(), 0, 0, client.right, client.bottom);
    int top = GetTopIndex();
    int count = GetCountPerPage();
    for (int row = top; row < top + count; ++row) {
        if (!RowInArea(row, dirty)) {
            continue;
        }
        unsigned state = GetItemState(row, ListItemSelected);
        for (int column = 0; column < ColumnCount; ++column) {
            DrawSubItem(canvas, row, column, GetItemText(row, column), state);
        }
    }
    DrawFocus(canvas);
    if (Scroller != nullptr) {
        // OnItemChanged only sets the flag, so the scroll bar catches up here, once per paint
        // however many items changed. Without a bound scroll bar the flag stays set.
        if (SelectionChanged) {
            SyncScroller();
        }
        SelectionChanged = false;
    }
}

void SkinListView::DrawSubItem(gfx::Canvas& canvas, int row, int column, const std::string& text,
                               unsigned state) {
    gfx::Rect cell = GetSubItemRect(row, column);
    Column record = GetColumn(column);
    if (text.empty()) {
        return;
    }
    gfx::TextFormat format;
    format.singleLine = true;
    format.align = column == 0 ? FirstColumnAlignment : record.format;
    gfx::Colour colour = state == ListItemSelected ? SelectedTextColour : TextColour;
    canvas.DrawText(text,
                    {cell.left + kTextIndent, cell.top, cell.left + record.width, cell.bottom},
                    Font(), colour, format);
}

void SkinListView::OnLButtonDown(unsigned keys, gfx::Point p) {
    ListView::OnLButtonDown(keys, p);
    // The whole list repaints, since the row that loses the selection changes colour as well as
    // the one that gains it.
    Invalidate(true);
}

bool SkinListView::Perform(const core::AccessibleCommand& command) {
    // A refused command leaves the scroll bar and the picture as they are.
    if (!ListView::Perform(command)) {
        return false;
    }
    SyncScroller();
    Invalidate(true);
    return true;
}

void SkinListView::OnMouseWheel(int notches, unsigned keys, gfx::Point p) {
    ListView::OnMouseWheel(notches, keys, p);
    SyncScroller();
}

void SkinListView::OnItemChanged(const ListItemChange& change) {
    SelectionChanged = true;
    reports_.OnSkinListItemChanged(Index(), change);
}

void SkinListView::OnListKeyDown(int) {
    Invalidate(true);
}

}  // namespace controls
