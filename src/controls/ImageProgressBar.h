// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "controls/ImageButton.h"

namespace controls {

// A progress bar drawn from two pictures of its own size: the background (the empty bar)
// and the full bar, of which the filled part is shown from the left, or from the bottom
// when the bar is not horizontal. It draws whenever its background is asked for and when
// its position changes, at once; it ignores the mouse, never shows its tooltip and takes
// no focus.
class ImageProgressBar : public ImageButton {
public:
    ImageProgressBar() { SetFocusPolicy(core::FocusPolicy::None); }
    // The new position (at most Maximum) drawn at once, over a fresh background when asked.
    // The same position again draws nothing.
    void SetPosition(uint32_t position, bool redrawBackground);
    // Both values change only when the maximum is greater than the position; nothing is
    // drawn.
    void SetPositionAndMax(uint32_t position, uint32_t maximum);
    void SetHorizontal(bool horizontal) { horizontal_ = horizontal; }
    bool IsHorizontal() const { return horizontal_; }
    uint32_t Position() const { return position_; }
    uint32_t Maximum() const { return maximum_; }

    void OnEraseBackground(gfx::Canvas& canvas) override;
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    // A progress bar with its position as its value, offering no action.
    core::AccessibleInfo Describe() const override;
    bool Perform(const core::AccessibleCommand& command) override;

protected:
    bool RelaysToolTip() const override { return false; }
    skin::BitmapSlot& Background() { return NormalImage(); }
    skin::BitmapSlot& BarImage() { return DownImage(); }

private:
    // Pixels of the bar's length that a position fills.
    int FilledLength(uint32_t position) const;

    void DrawBackground(gfx::Canvas& canvas);
    void DrawBar(gfx::Canvas& canvas);

    bool horizontal_ = false;
    uint32_t position_ = 0;
    uint32_t maximum_ = 100;
};

}  // namespace controls
