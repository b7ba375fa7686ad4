// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Window.h"

namespace widgets {

// A trackbar's behaviour: a position in the range 0 to 100 shown by a thumb that slides
// along the window (left to right, or top to bottom with the vertical style). A press on
// the thumb drags it; a press on the track moves the position a page toward the pointer
// and, while the button stays down, a page more in the same direction every kRepeatMs until the
// thumb reaches the pointer. The mouse is captured from the press to the release, and the
// press gives it the focus; it is no tab stop.
class Trackbar : public core::Window {
public:
    Trackbar() { SetFocusPolicy(core::FocusPolicy::Click); }
    static constexpr int kMin = 0;
    static constexpr int kMax = 100;
    static constexpr int kPage = 20;
    // Length of the thumb along the track, in pixels.
    static constexpr int kThumbLength = 11;
    static constexpr int kRepeatMs = 100;
    static constexpr int kRepeatTimer = 0x7472;

    int Position() const { return position_; }
    // Clamped to the range; redraw repaints the window when the position changed.
    void SetPosition(int position, bool redraw);
    void SetVertical(bool vertical);
    bool IsVertical() const { return vertical_; }
    // The thumb's own rectangle in client coordinates: across the whole window, kThumbLength
    // along the track at the position.
    gfx::Rect ThumbRect() const;

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnCaptureChanged(core::Window* next) override;
    void OnTimer(int id) override;
    // A slider with its position between kMin and kMax as value, named by its text.
    core::AccessibleInfo Describe() const override;

private:
    enum class Press { None, Thumb, Track };

    int Along(gfx::Point p) const { return vertical_ ? p.y : p.x; }
    int TrackLength() const;
    int Travel() const;
    int ThumbStart() const;
    // The way a page toward the pointer goes: -1 back, +1 forward, 0 when the thumb lies
    // under it.
    int PageDirection(int along) const;
    // One page in the direction; false when the position did not change.
    bool Page(int direction);
    void EndPress();

    int position_ = kMin;
    bool vertical_ = false;
    Press press_ = Press::None;
    int grab_ = 0;           // pointer offset into the thumb while dragging
    int pointerAlong_ = 0;   // where the pointer is along the track while paging
    int pageDirection_ = 0;  // the way the press pages: the thumb never pages back past it
};

}  // namespace widgets
