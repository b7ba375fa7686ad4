// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "platform/widgets/PushButton.h"
#include "skin/BitmapSlot.h"

namespace controls {

// A push button that shows nothing but pictures: one of four faces cut from the skin's
// whole-window images, chosen by the toggle, checked, hover, pressed and enabled state.
// Its shown focus is the hover face (a toggle keeps the face of its state) with a dotted
// focus line inside its edge, so that every skin shows it without pictures of its own.
// While the pointer is over it (and the application is active) the button holds the
// mouse capture, which is how it sees the pointer leave.
class ImageButton : public widgets::PushButton {
public:
    ~ImageButton() override;

    // Gives the button a tooltip with this text (an empty text gives none). The first
    // call fixes the tooltip's area at the button's client rectangle; later calls change
    // only the text and whether it is active.
    void SetToolTipText(const std::string& text, bool activate);
    // Stores the checked state and repaints, when it changes.
    void SetChecked(int state);
    bool IsChecked() const { return checked_ != 0; }
    void SetToggle(bool toggle) { toggle_ = toggle; }
    bool IsToggle() const { return toggle_; }
    bool IsHover() const { return hover_; }

    void OnKillFocus(core::Window* next) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;
    void OnCaptureChanged(core::Window* next) override;

    // A toggle is a check button that offers "toggle"; any other a push button. Both are
    // named by their text or else by their tooltip, which otherwise describes them.
    core::AccessibleInfo Describe() const override;

protected:
    void DrawItem(gfx::Canvas& canvas, const ItemState& state) override;
    // Whether the tooltip is handed to the desktop, which shows it when the pointer rests.
    virtual bool RelaysToolTip() const { return true; }
    void ClearHover() { hover_ = false; }

    skin::BitmapSlot& NormalImage() { return normal_; }
    skin::BitmapSlot& OverImage() { return over_; }
    skin::BitmapSlot& DownImage() { return down_; }
    skin::BitmapSlot& DisabledImage() { return disabled_; }

private:
    const skin::BitmapSlot& FaceFor(const ItemState& state) const;

    bool toggle_ = false;
    bool hover_ = false;
    int checked_ = 0;
    skin::BitmapSlot normal_;
    skin::BitmapSlot over_;
    skin::BitmapSlot down_;
    skin::BitmapSlot disabled_;
    std::optional<gfx::Rect> toolRect_;
    std::string toolTip_;
};

}  // namespace controls
