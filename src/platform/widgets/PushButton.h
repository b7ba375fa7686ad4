// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Window.h"

namespace widgets {

// A push button's behaviour without its looks: a press with the left mouse button
// captures the mouse and shows the button pressed while the pointer stays inside it; a
// release inside completes a click. Drawing is left to DrawItem (owner draw), which
// learns the pressed, disabled and shown focus state. A disabled button takes no input.
// The button is a tab stop; Space clicks it while it has the focus.
class PushButton : public core::Window {
public:
    PushButton() { SetFocusPolicy(core::FocusPolicy::Tab); }

    struct ItemState {
        bool selected = false;  // pressed: the left button went down here, pointer inside
        bool disabled = false;
        bool focused = false;  // has the focus while focus cues show
    };

    // Pressed, as DrawItem would be told.
    bool IsPressed() const { return pressed_; }

    void OnPaint(gfx::Canvas& canvas, const gfx::Rect& dirty) override;
    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnCaptureChanged(core::Window* next) override;
    bool OnKeyDown(int key, unsigned keys) override;

    // A push button offers "click", which an enabled button carries out as a click.
    core::AccessibleInfo Describe() const override;
    bool Perform(const core::AccessibleCommand& command) override;

protected:
    // Whether a press on this button waits for its release: only such a release clicks.
    bool Tracking() const { return tracking_; }
    // Draws the whole button; the default shows a plain face with the window text.
    virtual void DrawItem(gfx::Canvas& canvas, const ItemState& state);
    // A press was released inside the button.
    virtual void OnClicked() {}

private:
    void SetPressed(bool pressed);
    void EndPress();

    bool tracking_ = false;  // between a press and its release (or the loss of the capture)
    bool pressed_ = false;
};

}  // namespace widgets
