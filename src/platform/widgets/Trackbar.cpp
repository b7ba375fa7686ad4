// SPDX-License-Identifier: MIT
#include "platform/widgets/Trackbar.h"

#include <algorithm>

#include "platform/core/UiThread.h"

namespace widgets {
namespace {

// Maps a position to a thumb rectangle along the window and turns mouse presses back into
// positions. OnLButtonDown chooses the mode in press_: dragging, where OnMouseMove computes the
// position, or paging, where OnMouseMove only records the pointer and OnTimer repeats the step.
// Both modes change the position through SetPosition. A release or the loss of the capture ends
// either mode through EndPress.
constexpr gfx::Colour kTrack = gfx::Rgb(200, 200, 200);
constexpr gfx::Colour kThumb = gfx::Rgb(90, 90, 90);
constexpr int kChannel = 4;

}  // namespace

void Trackbar::SetPosition(int position, bool redraw) {
    // Clamping comes before the comparison, so a page beyond an end counts as no change; Page
    // relies on this to report that it is stuck.
    position = std::clamp(position, kMin, kMax);
    if (position == position_) {
        return;
    }
    position_ = position;
    if (redraw) {
        Invalidate(true);
    }
    AccessibleChanged(core::AccessibleChange::Value);
}

core::AccessibleInfo Trackbar::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::Slider;
    info.value = core::AccessibleValue{static_cast<double>(position_), kMin, kMax};
    return info;
}

void Trackbar::SetVertical(bool vertical) {
    if (vertical != vertical_) {
        vertical_ = vertical;
        Invalidate(true);
    }
}

int Trackbar::TrackLength() const {
    return vertical_ ? ClientRect().Height() : ClientRect().Width();
}

int Trackbar::Travel() const {
    // A window shorter than the thumb gives 0 rather than a negative travel.
    return std::max(0, TrackLength() - kThumbLength);
}

int Trackbar::ThumbStart() const {
    // Rounds down: a track of 161 pixels has a travel of 150, so position 33 starts the thumb at
    // 49 (4950 / 100).
    return static_cast<int>(static_cast<long long>(position_ - kMin) * Travel() / (kMax - kMin));
}

gfx::Rect Trackbar::ThumbRect() const {
    int start = ThumbStart();
    gfx::Rect client = ClientRect();
    if (vertical_) {
        return {0, start, client.right, start + kThumbLength};
    }
    return {start, 0, start + kThumbLength, client.bottom};
}

void Trackbar::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    gfx::Rect client = ClientRect();
    gfx::Rect channel = vertical_ ? gfx::Rect{client.right / 2 - kChannel / 2, 0,
                                              client.right / 2 + kChannel / 2, client.bottom}
                                  : gfx::Rect{0, client.bottom / 2 - kChannel / 2, client.right,
                                              client.bottom / 2 + kChannel / 2};
    canvas.Fill(channel, kTrack);
    canvas.Fill(ThumbRect(), kThumb);
}

void Trackbar::OnLButtonDown(unsigned, gfx::Point p) {
    if (!IsEnabled()) {
        return;
    }
    SetCapture();
    gfx::Rect thumb = ThumbRect();
    if (thumb.Contains(p)) {
        press_ = Press::Thumb;
        // Remembers which spot of the thumb was grabbed; without it the thumb would jump to start
        // at the pointer.
        grab_ = Along(p) - (vertical_ ? thumb.top : thumb.left);
        return;
    }
    press_ = Press::Track;
    pointerAlong_ = Along(p);
    // The direction is fixed for the whole press, so that OnTimer can tell when the thumb has
    // reached or passed the pointer.
    pageDirection_ = PageDirection(pointerAlong_);
    Page(pageDirection_);
    SetTimer(kRepeatTimer, kRepeatMs);
}

void Trackbar::OnMouseMove(unsigned, gfx::Point p) {
    if (press_ == Press::Track) {
        pointerAlong_ = Along(p);
        return;
    }
    if (press_ != Press::Thumb) {
        return;
    }
    int travel = Travel();
    // Zero travel leaves nowhere to drag to and would be a divisor below.
    if (travel == 0) {
        return;
    }
    // Where the thumb should start. With a travel of 150, offset 49 gives (9800 + 150) / 300 = 33,
    // the position drawn at 49; plain division would give 32.
    long long offset = Along(p) - grab_;
    // Rounded to the nearest position, so that the thumb follows the pointer evenly.
    long long position =
        kMin + (std::max(0LL, offset) * (kMax - kMin) * 2 + travel) / (2LL * travel);
    SetPosition(static_cast<int>(std::clamp<long long>(position, kMin, kMax)), true);
}

void Trackbar::OnLButtonUp(unsigned, gfx::Point) {
    if (press_ == Press::None) {
        return;
    }
    EndPress();
    if (HasCapture()) {
        Ui()->ReleaseCapture();
    }
}

void Trackbar::OnCaptureChanged(core::Window* next) {
    if (next != this) {
        EndPress();
    }
}

void Trackbar::OnTimer(int id) {
    if (id != kRepeatTimer || press_ != Press::Track) {
        return;
    }
    // Stops once the pointer is no longer ahead of the thumb, or when the position is already at
    // an end.
    if (PageDirection(pointerAlong_) != pageDirection_ || !Page(pageDirection_)) {
        KillTimer(kRepeatTimer);
    }
}

int Trackbar::PageDirection(int along) const {
    gfx::Rect thumb = ThumbRect();
    if (along < (vertical_ ? thumb.top : thumb.left)) {
        return -1;
    }
    // The far edge lies outside the thumb: for one from 49 to 60, 59 gives 0 and 60 gives 1.
    return along >= (vertical_ ? thumb.bottom : thumb.right) ? 1 : 0;
}

bool Trackbar::Page(int direction) {
    int before = position_;
    SetPosition(position_ + direction * kPage, true);
    return position_ != before;
}

void Trackbar::EndPress() {
    press_ = Press::None;
    KillTimer(kRepeatTimer);
}

}  // namespace widgets
