// SPDX-License-Identifier: MIT
#include "controls/ImageSlider.h"

#include "platform/core/UiThread.h"
#include "skin/SkinImages.h"

namespace controls {

gfx::Rect ImageSlider::GetThumbRect() const {
    gfx::Rect native = ThumbRect();
    const gfx::Bitmap* thumb = thumb_.Get();
    int w = thumb != nullptr ? thumb->Width() : 0;
    int h = thumb != nullptr ? thumb->Height() : 0;
    if (IsVertical()) {
        int top = native.top + (native.bottom - native.top) / 2 - h / 2;
        if (top < 0) {
            top = 0;
        }
        return {0, top, w, top + h};
    }
    int left = native.left + (native.right - native.left) / 2 - w / 2;
    return {left, 0, left + w, h};
}

// The track, then the thumb picture (the held one during a press that started on the
// thumb, the plain one when no held picture loaded).
void ImageSlider::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, background_.Get(), 0, 0, client.right, client.bottom);
    const gfx::Bitmap* picture = thumbHit_ ? thumbPressed_.Get() : nullptr;
    if (picture == nullptr) {
        picture = thumb_.Get();
    }
    gfx::Rect rect = GetThumbRect();
    skin::DrawBitmap(canvas, picture, rect.left, rect.top, rect.right, rect.bottom);
}

// The trackbar acts first (drag or page); the press then counts as on the thumb when the
// thumb now lies under the pointer, until the release.
void ImageSlider::OnLButtonDown(unsigned keys, gfx::Point p) {
    Trackbar::OnLButtonDown(keys, p);
    thumbHit_ = GetThumbRect().Contains(p);
    Invalidate(true);
}

void ImageSlider::OnLButtonUp(unsigned keys, gfx::Point p) {
    Trackbar::OnLButtonUp(keys, p);
    thumbHit_ = false;
    Invalidate(true);
}

void ImageSlider::OnMouseMove(unsigned keys, gfx::Point p) {
    Trackbar::OnMouseMove(keys, p);
    if (thumbHit_) {
        Invalidate(true);
    }
}

void ImageSlider::OnCaptureChanged(core::Window* next) {
    if (thumbHit_) {
        if (HasCapture()) {
            Ui()->ReleaseCapture();
        }
        Invalidate(true);
    }
    Trackbar::OnCaptureChanged(next);
}

}  // namespace controls
