// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/Trackbar.h"
#include "skin/BitmapSlot.h"

namespace controls {

// A trackbar that shows pictures only: the piece of the skin's main image under it as
// the track and a thumb picture (another while the thumb is held) centred on the
// trackbar's own thumb. The trackbar keeps doing the moving.
class ImageSlider : public widgets::Trackbar {
public:
    // The thumb picture's rectangle: centred on the trackbar's thumb along the track,
    // from the control's edge across it (a vertical slider's never above its top).
    gfx::Rect GetThumbRect() const;
    bool IsThumbHit() const { return thumbHit_; }
    // The thumb pictures, loaded by the skin's slider.
    skin::BitmapSlot& Thumb() { return thumb_; }
    skin::BitmapSlot& ThumbPressed() { return thumbPressed_; }

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnCaptureChanged(core::Window* next) override;

protected:
    skin::BitmapSlot& Background() { return background_; }

private:
    skin::BitmapSlot background_;
    skin::BitmapSlot thumb_;
    skin::BitmapSlot thumbPressed_;
    bool thumbHit_ = false;
};

}  // namespace controls
