// SPDX-License-Identifier: MIT
#include "controls/ImageButton.h"

#include "controls/ControlParent.h"
#include "platform/core/UiThread.h"
#include "skin/SkinImages.h"

namespace controls {
namespace {

// Pixels between the button's edge and its focus line.
constexpr int kFocusInset = 2;

}  // namespace

ImageButton::~ImageButton() {
    if (toolRect_ && HostOf(*this) != nullptr) {
        HostOf(*this)->RemoveToolTip(*this);
    }
}

void ImageButton::SetToolTipText(const std::string& text, bool activate) {
    if (text.empty()) {
        return;
    }
    if (!toolRect_) {
        toolRect_ = ClientRect();
    }
    toolTip_ = text;
    AccessibleChanged(core::AccessibleChange::Name);
    if (RelaysToolTip() && HostOf(*this) != nullptr) {
        HostOf(*this)->SetToolTip(*this, *toolRect_, text, activate);
    }
}

void ImageButton::SetChecked(int state) {
    if (state != checked_) {
        checked_ = state;
        Invalidate(true);
        AccessibleChanged(core::AccessibleChange::States);
    }
}

const skin::BitmapSlot& ImageButton::FaceFor(const ItemState& state) const {
    if (toggle_) {
        return checked_ != 0 ? down_ : normal_;
    }
    if (checked_ != 0 && !hover_) {
        return down_;
    }
    if (state.selected) {
        return down_;
    }
    if (hover_ || state.focused) {
        return over_;
    }
    return state.disabled ? disabled_ : normal_;
}

// One copy of a face cut in advance at the button's size. A face whose skin image did
// not load shows the normal face instead, or leaves the background when that is missing
// too.
void ImageButton::DrawItem(gfx::Canvas& canvas, const ItemState& state) {
    const gfx::Bitmap* face = FaceFor(state).Get();
    if (face == nullptr) {
        face = normal_.Get();
    }
    gfx::Rect client = ClientRect();
    skin::DrawBitmap(canvas, face, 0, 0, client.right, client.bottom);
    if (state.focused) {
        canvas.DrawFocusRect(client.Inset(kFocusInset));
    }
}

core::AccessibleInfo ImageButton::Describe() const {
    core::AccessibleInfo info = PushButton::Describe();
    if (info.name.empty()) {
        info.name = toolTip_;
    } else {
        info.description = toolTip_;
    }
    if (toggle_) {
        info.role = core::AccessibleRole::CheckButton;
        info.actions = {core::AccessibleCommand::kToggle};
        info.states.checkable = true;
    }
    info.states.checked = checked_ != 0;
    return info;
}

void ImageButton::OnKillFocus(core::Window* next) {
    PushButton::OnKillFocus(next);
    hover_ = false;
    Invalidate(true);
}

// Hover tracking through the capture: the first movement over the button (while the
// application is active) takes the capture; with it every later movement arrives here,
// and one over another window ends the hover look.
void ImageButton::OnMouseMove(unsigned keys, gfx::Point p) {
    PushButton::OnMouseMove(keys, p);
    if ((keys & core::MK_LBUTTON) != 0 && !hover_) {
        return;
    }
    if (!HasCapture()) {
        if (Ui()->ActiveWindow() != nullptr && Parent() != nullptr) {
            hover_ = true;
            SetCapture();
            Invalidate(true);
        }
        return;
    }
    core::Window* under = Ui()->WindowFromPoint(ClientToScreen(p));
    if (under == nullptr || under == this) {
        return;
    }
    if (hover_) {
        hover_ = false;
        Invalidate(true);
    }
    if ((keys & core::MK_LBUTTON) == 0) {
        Ui()->ReleaseCapture();
    }
}

// The capture went (to another window, or to none as the application lost the focus or
// the pointer left the window): the hover look ends with it, since no movement would end
// it any more. Only this button's own hold on the capture is given up, so a new holder
// keeps it.
void ImageButton::OnCaptureChanged(core::Window* next) {
    if (hover_) {
        hover_ = false;
        if (HasCapture()) {
            Ui()->ReleaseCapture();
        }
        Invalidate(true);
    }
    PushButton::OnCaptureChanged(next);
}

}  // namespace controls
