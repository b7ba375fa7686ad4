#pragma once

#include <string>

#include "controls/CBitmapScroller.h"
#include "controls/SkinControlName.h"
#include "controls/SkinReports.h"

class CSkinListCtrl;

// The skin's scroll bar: its track cut from the window image, its thumb pictures loaded
// from the skin folder. It reports the position to the dialog while the button is held
// (code 4) and at the release (code 8), and plain pointer movements by name. A list view
// can be bound to it (CSkinListCtrl::BindScroller).
class CSkinScroller : public CBitmapScroller, public SkinControlName {
public:
    CSkinScroller(SkinReports& reports, bool vertical)
        : CBitmapScroller(vertical), reports_(reports) {}
    ~CSkinScroller() override;

    // Cuts the track from the rectangle of main (window-image coordinates) and loads the
    // two thumb pictures; a picture that cannot be loaded raises skin::SkinError.
    void SetSkin(const gfx::Rect& rect, const skin::BitmapSlot& main, const std::string& thumbPath,
                 const std::string& thumbPressedPath);

    CSkinListCtrl* BoundList = nullptr;
    int Dragging = 0;

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;

private:
    SkinReports& reports_;
};
