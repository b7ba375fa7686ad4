// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "controls/ImageScrollBar.h"
#include "controls/SkinControlName.h"
#include "controls/SkinReports.h"

namespace controls {

class SkinListView;

// The skin's scroll bar: its track cut from the window image, its thumb pictures loaded
// from the skin folder. It reports the position to the dialog while the button is held
// (code 4) and at the release (code 8), and plain pointer movements by name. A list view
// can be bound to it (SkinListView::BindScroller).
class SkinScrollBar : public ImageScrollBar, public SkinControlName {
public:
    SkinScrollBar(SkinReports& reports, bool vertical)
        : ImageScrollBar(vertical), reports_(reports) {}
    ~SkinScrollBar() override;

    // Cuts the track from the rectangle of main (window-image coordinates) and loads the
    // two thumb pictures; a picture that cannot be loaded raises skin::SkinError.
    void SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main, const std::string& thumbPath,
                 const std::string& thumbPressedPath);

    SkinListView* BoundList = nullptr;
    int Dragging = 0;

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    // The wheel over a bound scroll bar scrolls its list.
    void OnMouseWheel(int notches, unsigned keys, gfx::Point p) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;

private:
    SkinReports& reports_;
};

}  // namespace controls
