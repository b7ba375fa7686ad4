// SPDX-License-Identifier: MIT
#include "controls/SkinButton.h"

#include "controls/ControlParent.h"
#include "skin/SkinImages.h"

namespace controls {

void SkinButton::SetSkin(const skin::SkinRect& rect, const skin::BitmapSlot& main,
                         const skin::BitmapSlot& over, const skin::BitmapSlot& down,
                         const skin::BitmapSlot& disabled) {
    skin::CutPiece(NormalImage(), main, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(OverImage(), over, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(DownImage(), down, rect.left, rect.top, rect.right, rect.bottom);
    skin::CutPiece(DisabledImage(), disabled, rect.left, rect.top, rect.right, rect.bottom);
}

// The click is reported while the push button still shows itself pressed, and a toggle's
// new state is already set when the dialog hears of it. Only a release whose press began
// on this button is a click: one dragged here from a list row or the scroll bar is not.
void SkinButton::OnLButtonUp(unsigned keys, gfx::Point p) {
    if (Tracking() && ClientRect().Contains(p)) {
        ClearHover();
        Click();
    }
    ImageButton::OnLButtonUp(keys, p);
}

bool SkinButton::Perform(const core::AccessibleCommand& command) {
    const char* offered =
        IsToggle() ? core::AccessibleCommand::kToggle : core::AccessibleCommand::kClick;
    if (command.action != offered || !IsEnabled() || !IsShown()) {
        return false;
    }
    Click();
    return true;
}

bool SkinButton::OnKeyDown(int key, unsigned keys) {
    if (key != core::VK_SPACE) {
        return ImageButton::OnKeyDown(key, keys);
    }
    // A held Space presses once: its repeats would flip a check box back and forth.
    if ((keys & core::MK_REPEAT) == 0) {
        Click();
    }
    return true;
}

void SkinButton::Click() {
    if (IsToggle()) {
        SetChecked(IsChecked() ? 0 : 1);
    }
    Invalidate(true);
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinButtonClick(Index());
    }
}

void SkinButton::OnMouseMove(unsigned keys, gfx::Point p) {
    if (SkinReports* reports = ReportsOf(*this)) {
        reports->OnSkinMouseMove(Name(), p.x, p.y);
    }
    ImageButton::OnMouseMove(keys, p);
}

}  // namespace controls
