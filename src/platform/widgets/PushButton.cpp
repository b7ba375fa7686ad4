// SPDX-License-Identifier: MIT
#include "platform/widgets/PushButton.h"

#include "platform/core/UiThread.h"
#include "platform/gfx/Font.h"

namespace widgets {
namespace {

// Turns mouse presses, the space key and accessibility commands into OnClicked calls, and paints
// the button from its current state. A mouse press sets tracking_ and takes the capture; moves
// then only update pressed_, and the release decides by the pointer's position whether to click.
// Losing the capture to another window ends the press without a click. Space and Perform call
// OnClicked directly and leave tracking_ and pressed_ alone.
constexpr gfx::Colour kFace = gfx::Rgb(225, 225, 225);
constexpr gfx::Colour kPressedFace = gfx::Rgb(200, 200, 200);
constexpr gfx::Colour kText = gfx::Rgb(0, 0, 0);
constexpr gfx::Colour kDisabledText = gfx::Rgb(128, 128, 128);

}  // namespace

void PushButton::OnPaint(gfx::Canvas& canvas, const gfx::Rect&) {
    // The braces fill ItemState in its declared order: selected, disabled, focused.
    DrawItem(canvas, {pressed_, !IsEnabled(), ShowsFocus()});
}

void PushButton::DrawItem(gfx::Canvas& canvas, const ItemState& state) {
    canvas.Fill(ClientRect(), state.selected ? kPressedFace : kFace);
    gfx::TextFormat format;
    format.align = gfx::TextAlign::Center;
    format.verticalCenter = true;
    format.singleLine = true;
    canvas.DrawText(Text(), ClientRect(), gfx::Font(), state.disabled ? kDisabledText : kText,
                    format);
}

core::AccessibleInfo PushButton::Describe() const {
    core::AccessibleInfo info = core::Window::Describe();
    info.role = core::AccessibleRole::PushButton;
    info.actions = {core::AccessibleCommand::kClick};
    return info;
}

bool PushButton::Perform(const core::AccessibleCommand& command) {
    if (command.action != core::AccessibleCommand::kClick || !IsEnabled()) {
        return false;
    }
    OnClicked();
    return true;
}

void PushButton::OnLButtonDown(unsigned, gfx::Point) {
    if (!IsEnabled()) {
        return;
    }
    tracking_ = true;
    SetCapture();
    SetPressed(true);
}

void PushButton::OnMouseMove(unsigned, gfx::Point p) {
    // Dragging out keeps tracking_ set, so dragging back in shows the button pressed again.
    if (tracking_) {
        SetPressed(ClientRect().Contains(p));
    }
}

void PushButton::OnLButtonUp(unsigned, gfx::Point p) {
    if (!tracking_) {
        return;
    }
    bool inside = ClientRect().Contains(p);
    // The press ends before the capture is released, so an EndPress from OnCaptureChanged finds
    // nothing left to change.
    EndPress();
    if (HasCapture()) {
        Ui()->ReleaseCapture();
    }
    if (inside) {
        OnClicked();
    }
}

bool PushButton::OnKeyDown(int key, unsigned) {
    if (key != core::VK_SPACE) {
        return false;
    }
    OnClicked();
    return true;
}

void PushButton::OnCaptureChanged(core::Window* next) {
    // A capture that stays with this button must not cancel its own press.
    if (next != this) {
        EndPress();
    }
}

void PushButton::SetPressed(bool pressed) {
    // Repaints only on a real change, not on every mouse move.
    if (pressed != pressed_) {
        pressed_ = pressed;
        Invalidate(true);
    }
}

void PushButton::EndPress() {
    tracking_ = false;
    SetPressed(false);
}

}  // namespace widgets
