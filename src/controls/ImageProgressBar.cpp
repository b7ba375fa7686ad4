// SPDX-License-Identifier: MIT
#include "controls/ImageProgressBar.h"

#include <algorithm>

#include "platform/core/WindowCanvas.h"
#include "skin/SkinImages.h"

namespace controls {

void ImageProgressBar::SetPosition(uint32_t position, bool redrawBackground) {
    if (position == position_) {
        return;
    }
    // Taken before position_ is overwritten, since the test below compares the old length with the
    // new one.
    const int filledBefore = FilledLength(position_);
    position_ = position > maximum_ ? maximum_ : position;
    AccessibleChanged(core::AccessibleChange::Value);
    // A download moves the bar by a few bytes per chunk: drawing the same filled length
    // again would only repeat the pixels already there.
    if (!redrawBackground && FilledLength(position_) == filledBefore) {
        return;
    }
    // DrawBar paints only the filled part, so a bar that gets shorter needs redrawBackground to
    // wipe the pixels it gives up.
    core::WindowCanvas window(*this);
    if (redrawBackground) {
        DrawBackground(window.Canvas());
    }
    DrawBar(window.Canvas());
}

void ImageProgressBar::SetPositionAndMax(uint32_t position, uint32_t maximum) {
    // Equal values are refused as well, so a full bar is reached through SetPosition. The test
    // also keeps maximum_ above zero.
    if (maximum > position) {
        position_ = position;
        maximum_ = maximum;
        AccessibleChanged(core::AccessibleChange::Value);
    }
}

core::AccessibleInfo ImageProgressBar::Describe() const {
    // The button's description supplies the name from the text or tooltip; role, actions and value
    // are then replaced.
    core::AccessibleInfo info = ImageButton::Describe();
    info.role = core::AccessibleRole::ProgressBar;
    info.actions.clear();
    info.value =
        core::AccessibleValue{static_cast<double>(position_), 0, static_cast<double>(maximum_)};
    return info;
}

bool ImageProgressBar::Perform(const core::AccessibleCommand&) {
    return false;
}

void ImageProgressBar::DrawBackground(gfx::Canvas& canvas) {
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, Background().Get(), 0, 0, client.right, client.bottom);
}

// The filled length in 64-bit arithmetic, so that byte counts of large downloads times
// the bar's size cannot overflow.
int ImageProgressBar::FilledLength(uint32_t position) const {
    if (maximum_ == 0) {
        return 0;
    }
    int length = std::max(0, horizontal_ ? ClientRect().Width() : ClientRect().Height());
    // The division rounds down, so the bar is full only at the maximum: 99 of 100 on a 50 pixel
    // bar gives 4950 / 100 = 49.
    return static_cast<int>(uint64_t{position} * static_cast<uint64_t>(length) / maximum_);
}

void ImageProgressBar::DrawBar(gfx::Canvas& canvas) {
    const gfx::Bitmap* bar = BarImage().Get();
    if (maximum_ == 0 || bar == nullptr) {
        return;
    }
    int width = std::max(0, ClientRect().Width());
    int height = std::max(0, ClientRect().Height());
    int filled = FilledLength(position_);
    if (horizontal_) {
        canvas.DrawBitmap(*bar, {0, 0, filled, height}, {0, 0});
        return;
    }
    // Source and target use the same offset, so each pixel keeps its place: with height 100 and 30
    // filled, rows 70 to 100 of the picture are drawn at row 70.
    canvas.DrawBitmap(*bar, {0, height - filled, width, height}, {0, height - filled});
}

void ImageProgressBar::OnEraseBackground(gfx::Canvas& canvas) {
    DrawBackground(canvas);
    DrawBar(canvas);
}

// All drawing happens in OnEraseBackground and SetPosition. These empty overrides keep out the
// button's own handling, such as the mouse capture that ImageButton::OnMouseMove takes for its
// hover look.
void ImageProgressBar::OnPaint(gfx::Canvas&, const gfx::Rect&) {}
void ImageProgressBar::OnLButtonDown(unsigned, gfx::Point) {}
void ImageProgressBar::OnLButtonUp(unsigned, gfx::Point) {}
void ImageProgressBar::OnMouseMove(unsigned, gfx::Point) {}

}  // namespace controls
