// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/ScrollBar.h"
#include "skin/BitmapSlot.h"

namespace controls {

// A scroll bar drawn from pictures: its track is a piece of the window image, its thumb
// a picture of its own (another one while the thumb is held). It moves in line steps
// only: a press beside the thumb steps one line toward the pointer, holding the button
// still repeats the step at every hover time, and a held thumb steps toward the pointer
// at every movement. Within one press it moves only in the direction of the first step.
class ImageScrollBar : public widgets::ScrollBar {
public:
    explicit ImageScrollBar(bool vertical) : widgets::ScrollBar(vertical) {}

    // Sets the range when max > min and max > 0, and the thumb's travel per unit so that
    // position max puts the thumb at the end of the track; otherwise changes nothing.
    void SetRange(int min, int max);
    // The thumb's rectangle in client coordinates at the current position.
    gfx::Rect GetThumbRect() const;
    // One step of a press toward a client point: marks the thumb held when the point is
    // on it, and scrolls one line toward the point when it lies beyond the thumb's edge.
    void StepTowardPoint(gfx::Point p);
    // Applies a scroll code to the position (without repainting).
    void ApplyScrollCode(int code, int position, widgets::ScrollBar& bar);

    skin::BitmapSlot Background;
    skin::BitmapSlot Thumb;
    skin::BitmapSlot ThumbPressed;
    int ThumbHit = 0;
    int FirstCode = -1;
    bool StepBlocked = false;
    double PixelsPerUnit = 1.0;

    void OnEraseBackground(gfx::Canvas& canvas) override;
    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonDblClk(unsigned keys, gfx::Point p) override;
    void OnCaptureChanged(core::Window* next) override;
    void OnMouseHover(unsigned keys, gfx::Point p) override;
    void OnMouseLeave() override;
    void OnScroll(int code, int position, widgets::ScrollBar& bar) override;

private:
    void Press(gfx::Point p);
    // Height (vertical) or width (horizontal) of the slot's picture.
    int Length(const skin::BitmapSlot& slot) const;
};

}  // namespace controls
