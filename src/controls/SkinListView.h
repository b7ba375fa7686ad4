// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "controls/SkinControlName.h"
#include "controls/SkinReports.h"
#include "platform/gfx/Font.h"
#include "platform/widgets/ListView.h"
#include "skin/BitmapSlot.h"

namespace controls {

class SkinScrollBar;

// The skin's list view: over the piece of the window image under it, it draws the texts
// of the rows that fit entirely, in its own font, the selected row in the inverse colour
// and nothing else (no header, grid, band or scroll bars). A bound skin scroll bar
// follows the selection; item changes go to the dialog.
class SkinListView : public widgets::ListView, public SkinControlName {
public:
    explicit SkinListView(SkinReports& reports) : reports_(reports) {}
    ~SkinListView() override;

    // Cuts the rectangle (window-image coordinates) of main as the background.
    void SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main);
    // The list's own font for its texts becomes a copy of font; the rows are as high as it
    // needs.
    void SetTextFont(const gfx::Font& font) { SetFont(font, true); }
    // Binds the scroll bar (none: unbinds) to this list, and this list to it.
    void BindScroller(SkinScrollBar* scroller);
    // Moves the bound scroll bar to the selected row, or to the row below the last one
    // that fits when nothing is selected or the selection is out of view.
    void SyncScroller();

    // Draws one cell's text (state: ListItemSelected when the row is selected, else 0).
    virtual void DrawSubItem(gfx::Canvas& canvas, int row, int column, const std::string& text,
                             unsigned state);

    int ColumnCount = 0;
    gfx::Colour TextColour = 0;
    gfx::Colour SelectedTextColour = 0;
    std::string ScrollerName;
    SkinScrollBar* Scroller = nullptr;
    bool SelectionChanged = false;
    gfx::TextAlign FirstColumnAlignment = gfx::TextAlign::Left;
    skin::BitmapSlot Background;

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    // Scrolls, and the bound scroll bar follows.
    void OnMouseWheel(int notches, unsigned keys, gfx::Point p) override;
    // A row selected by assistive technology brings the bound scroll bar along.
    bool Perform(const core::AccessibleCommand& command) override;

    // Space between a column's left edge and its text.
    static constexpr int kTextIndent = 2;

protected:
    void OnItemChanged(const widgets::ListItemChange& change) override;
    void OnListKeyDown(int key) override;

private:
    SkinReports& reports_;
};

}  // namespace controls
