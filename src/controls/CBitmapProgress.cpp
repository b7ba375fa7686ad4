/*
 * Draws a progress bar from two pictures, the background and, over it, the part of the bar picture
 * that matches position_ out of maximum_. SetPosition draws straight to the window, while an erase
 * redraws both layers from the stored values.
 */
#include "controls/CBitmapProgress.h"

#include <algorithm>

#include "platform/core/WindowCanvas.h"
#include "skin/SkinImages.h"

void CBitmapProgress::SetPosition(uint32_t position, bool redrawBackground) {
    if (position == position_) {
        return;
    }
    // Clamping keeps the filled part within the control: with a maximum of 100, a position of 130
    // is stored as 100.
    position_ = position > maximum_ ? maximum_ : position;
    core::WindowCanvas window(*this);
    if (redrawBackground) {
        DrawBackground(window.Canvas());
    }
    DrawBar(window.Canvas());
}

// Stores the pair without drawing. When the maximum is not above the position, both old values
// stay.
void CBitmapProgress::SetPositionAndMax(uint32_t position, uint32_t maximum) {
    if (maximum > position) {
        position_ = position;
        maximum_ = maximum;
    }
}

void CBitmapProgress::DrawBackground(gfx::Canvas& canvas) {
    gfx::Rect client = ClientRect();
    DrawBitmap(canvas, Background().Get(), 0, 0, client.right, client.bottom);
}

// The filled length in 64-bit arithmetic, so that byte counts of large downloads times
// the bar's size cannot overflow.
void CBitmapProgress::DrawBar(gfx::Canvas& canvas) {
    const gfx::Bitmap* bar = BarImage().Get();
    if (maximum_ == 0 || bar == nullptr) {
        return;
    }
    int width = std::max(0, ClientRect().Width());
    int height = std::max(0, ClientRect().Height());
    if (horizontal_) {
        // The division rounds down: position 50 of 200 in a width of 300 fills 75 pixels.
        int filled =
            static_cast<int>(uint64_t{position_} * static_cast<uint64_t>(width) / maximum_);
        canvas.DrawBitmap(*bar, {0, 0, filled, height}, {0, 0});
        return;
    }
    int filled = static_cast<int>(uint64_t{position_} * static_cast<uint64_t>(height) / maximum_);
    // A vertical bar grows from the bottom: with height 100 and 25 filled, it covers rows 75 to
    // 100. The picture is read from the same offset, so it stays in place as the bar grows.
    canvas.DrawBitmap(*bar, {0, height - filled, width, height}, {0, height - filled});
}

void CBitmapProgress::OnEraseBackground(gfx::Canvas& canvas) {
    DrawBackground(canvas);
    DrawBar(canvas);
}

void CBitmapProgress::OnPaint(gfx::Canvas&, const gfx::Rect&) {}
void CBitmapProgress::OnLButtonDown(unsigned, gfx::Point) {}
void CBitmapProgress::OnLButtonUp(unsigned, gfx::Point) {}
void CBitmapProgress::OnMouseMove(unsigned, gfx::Point) {}
