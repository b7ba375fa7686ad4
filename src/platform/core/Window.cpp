// SPDX-License-Identifier: MIT
#include "platform/core/Window.h"

#include <algorithm>

#include "platform/core/TargetRegistry.h"
#include "platform/core/UiThread.h"

namespace core {

// Keeps the window tree and turns changes to it into dirty areas, notices to the desktop and calls
// on the window thread. Creation runs through Attach, which sets ui_; that pointer also marks the
// window as created, and Destroy clears it. Geometry, visibility and state changes reach
// InvalidateRect, which records the area and sets the thread's paintPending_, so the drawing
// itself waits for the paint cycle or for Update. Capture and focus are held by the UiThread, and
// a child that is hidden, or a window that is disabled, gives them up for its whole subtree.
Window::~Window() {
    Destroy();
}

// The registry holds message targets of more than one kind; the cast answers null for a target
// that is not a window, as for a handle that is not found.
Window* Window::FromHandle(WindowHandle handle) {
    return dynamic_cast<Window*>(TargetRegistry::FindOwn(handle));
}

Window& Window::Outside() {
    static Window* outside = new Window;  // never created, never destroyed
    return *outside;
}

// The fields are filled before the window is registered, so that whoever meets it through its
// handle or through Added finds its parent and rectangle in place.
void Window::Attach(UiThread& ui, Window* parent, const gfx::Rect& rect) {
    ui_ = &ui;
    parent_ = parent;
    rect_ = rect;
    Register(ui);
    ui.Added(*this);
}

bool Window::CreateChild(Window& parent, const gfx::Rect& rect, int id, bool visible) {
    if (IsCreated() || !parent.IsCreated() || &parent == this) {
        return false;
    }
    Attach(*parent.ui_, &parent, rect);
    id_ = id;
    visible_ = visible;
    parent.children_.push_back(this);
    Invalidate(true);
    return true;
}

bool Window::CreateTopLevel(UiThread& ui, const gfx::Rect& rect) {
    if (IsCreated()) {
        return false;
    }
    backBuffer_ = std::make_unique<gfx::Bitmap>(rect.Width(), rect.Height());
    Attach(ui, nullptr, rect);
    visible_ = false;
    // Set directly, which leaves paintPending_ alone: the window is still hidden, and Show(true)
    // invalidates it again and asks for the paint.
    dirty_ = gfx::Region(ClientRect());
    eraseRequested_ = true;
    ui.Desktop().TopLevelCreated(*this);
    return true;
}

void Window::Destroy() {
    if (!IsCreated()) {
        return;
    }
    // Each child takes itself out of children_ while it is destroyed, so the loop takes the last
    // one anew each time; an iterator would not survive the erase.
    while (!children_.empty()) {
        children_.back()->Destroy();
    }
    if (parent_ != nullptr) {
        // Needs parent_, rect_ and visible_ as they were, so it comes before the links are cut.
        InvalidateInParent();
        std::erase(parent_->children_, this);
    } else {
        ui_->Desktop().TopLevelDestroyed(*this);
    }
    ui_->Removed(*this);
    Unregister();
    // Cleared only after the desktop and the thread have been told, since those calls go through
    // it. From here on IsCreated is false and a second Destroy returns at once.
    ui_ = nullptr;
    parent_ = nullptr;
    backBuffer_.reset();
    dirty_.Clear();
}

Window& Window::TopLevel() {
    Window* w = this;
    while (w->parent_ != nullptr) {
        w = w->parent_;
    }
    return *w;
}

void Window::Move(const gfx::Rect& rect) {
    if (!IsCreated() || rect == rect_) {
        return;
    }
    if (parent_ == nullptr) {
        // A top-level window that only changes its place keeps its buffer and pixels. A new size
        // replaces the buffer, and the old picture goes with it, so everything is painted again.
        bool resized = rect.Width() != rect_.Width() || rect.Height() != rect_.Height();
        rect_ = rect;
        if (resized) {
            backBuffer_ = std::make_unique<gfx::Bitmap>(rect.Width(), rect.Height());
            Invalidate(true);
        }
        ui_->Desktop().TopLevelChanged(*this);
        return;
    }
    // The parent repaints both places: a child moved from x 0..10 to x 20..30 uncovers the first
    // range and covers the second.
    InvalidateInParent();
    rect_ = rect;
    InvalidateInParent();
    Invalidate(true);
}

gfx::Point Window::OffsetInTopLevel() const {
    gfx::Point offset;
    // Stops before the top-level window, whose rect_ is in screen coordinates. A window at (10,
    // 20) in a parent at (5, 5) of the top-level gives (15, 25).
    for (const Window* w = this; w->parent_ != nullptr; w = w->parent_) {
        offset = offset.Offset(w->rect_.left, w->rect_.top);
    }
    return offset;
}

gfx::Point Window::ClientToScreen(gfx::Point p) const {
    gfx::Point offset = OffsetInTopLevel();
    const Window* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    // With that offset of (15, 25) and a top-level window at (100, 200), the client point (1, 1)
    // becomes (116, 226).
    return p.Offset(offset.x + top->rect_.left, offset.y + top->rect_.top);
}

gfx::Point Window::ScreenToClient(gfx::Point p) const {
    gfx::Point origin = ClientToScreen({0, 0});
    return p.Offset(-origin.x, -origin.y);
}

gfx::Rect Window::VisibleClientRect() const {
    gfx::Rect visible = ClientRect();
    gfx::Point offset{0, 0};
    for (const Window* w = this; w->parent_ != nullptr; w = w->parent_) {
        offset = offset.Offset(w->rect_.left, w->rect_.top);
        // Brings each ancestor's client area into this window's coordinates before cutting. A
        // child 50 wide at x 80 in a parent 100 wide sees the parent as -80..20, which leaves
        // 0..20 visible.
        visible = visible.Intersect(w->parent_->ClientRect().Offset(-offset.x, -offset.y));
    }
    return visible;
}

void Window::Show(bool visible) {
    if (!IsCreated() || visible == visible_) {
        return;
    }
    if (parent_ == nullptr) {
        visible_ = visible;
        ui_->Desktop().TopLevelChanged(*this);
        AccessibleChanged(AccessibleChange::States);
        if (visible) {
            Invalidate(true);
        }
        return;
    }
    // InvalidateInParent does nothing while visible_ is false, so of the two calls around the
    // change this one works when hiding and the later one when showing.
    InvalidateInParent();
    visible_ = visible;
    if (!visible) {
        if (ui_->capture_ != nullptr && IsSelfOrAncestorOf(ui_->capture_)) {
            ui_->ReleaseCapture();
        }
        if (ui_->focus_ != nullptr && IsSelfOrAncestorOf(ui_->focus_)) {
            ui_->SetFocus(nullptr);
        }
    }
    InvalidateInParent();
    Invalidate(true);
    AccessibleChanged(AccessibleChange::States);
}

bool Window::IsShown() const {
    for (const Window* w = this; w != nullptr; w = w->parent_) {
        if (!w->visible_) {
            return false;
        }
    }
    // The flags alone do not prove that there is a window: visible_ keeps its value after Destroy.
    return IsCreated();
}

void Window::Enable(bool enabled) {
    if (!IsCreated() || enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (!enabled) {
        // A disabled window takes no input: it gives up the capture and the focus.
        if (ui_->capture_ != nullptr && IsSelfOrAncestorOf(ui_->capture_)) {
            ui_->ReleaseCapture();
        }
        if (ui_->focus_ != nullptr && IsSelfOrAncestorOf(ui_->focus_)) {
            // Put aside, where Show clears the focus, so that ReturnFocus can bring it back when
            // the window is enabled again.
            ui_->PutFocusAside();
        }
    }
    if (parent_ == nullptr) {
        ui_->Desktop().TopLevelChanged(*this);
    }
    if (enabled) {
        ui_->ReturnFocus();
    }
    Invalidate(true);
    AccessibleChanged(AccessibleChange::States);
}

void Window::BringToTop() {
    if (!IsCreated()) {
        return;
    }
    if (parent_ == nullptr) {
        ui_->Desktop().Raise(*this);
        return;
    }
    // The end of the list is the top of the z-order: raising A in A, B, C gives B, C, A.
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    Invalidate(true);
}

void Window::SetText(const std::string& text) {
    // The text may be set before the window is created: it is kept, and both notices are skipped.
    text_ = text;
    if (IsTopLevel()) {
        ui_->Desktop().TopLevelChanged(*this);
    }
    AccessibleChanged(AccessibleChange::Name);
}

Window* Window::ChildFromPoint(gfx::Point p) {
    // Searches from the top down, and the first match settles it. A hidden or disabled child is
    // passed over, so the point falls to a sibling below it or to this window. For a child at (10,
    // 20), the point (30, 30) goes on as (20, 10).
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Window* child = *it;
        if (child->visible_ && child->enabled_ && child->rect_.Contains(p)) {
            return child->ChildFromPoint(p.Offset(-child->rect_.left, -child->rect_.top));
        }
    }
    return this;
}

void Window::Invalidate(bool erase) {
    InvalidateRect(ClientRect(), erase);
}

void Window::InvalidateRect(const gfx::Rect& rect, bool erase) {
    gfx::Rect area = rect.Intersect(ClientRect());
    if (!IsCreated() || area.IsEmpty()) {
        return;
    }
    dirty_.Add(area);
    // An erase request stays until it is served: a later call without erase must not cancel an
    // earlier one with it.
    eraseRequested_ = eraseRequested_ || erase;
    ui_->paintPending_ = true;
}

void Window::InvalidateInParent() {
    if (parent_ != nullptr && visible_) {
        parent_->InvalidateRect(rect_, true);
    }
}

void Window::Update() {
    if (IsCreated()) {
        ui_->Paint(TopLevel());
    }
}

// Walks up from other, so a window counts as its own ancestor here and null answers false.
bool Window::IsSelfOrAncestorOf(const Window* other) const {
    for (const Window* w = other; w != nullptr; w = w->parent_) {
        if (w == this) {
            return true;
        }
    }
    return false;
}

void Window::SetCapture() {
    if (IsCreated()) {
        ui_->SetCapture(this);
    }
}

bool Window::HasCapture() const {
    return IsCreated() && ui_->GetCapture() == this;
}

void Window::SetFocus() {
    if (IsCreated()) {
        ui_->SetFocus(this);
    }
}

bool Window::HasFocus() const {
    return IsCreated() && ui_->GetFocus() == this;
}

bool Window::ShowsFocus() const {
    return HasFocus() && ui_->FocusCuesShown();
}

void Window::TrackMouse(bool hover, bool leave) {
    if (IsCreated()) {
        ui_->TrackMouse(*this, hover, leave);
    }
}

void Window::OnEraseBackground(gfx::Canvas&) {}
void Window::OnPaint(gfx::Canvas&, const gfx::Rect&) {}
void Window::OnMouseMove(unsigned, gfx::Point) {}
void Window::OnLButtonDown(unsigned, gfx::Point) {}
void Window::OnLButtonUp(unsigned, gfx::Point) {}
void Window::OnLButtonDblClk(unsigned keys, gfx::Point p) {
    OnLButtonDown(keys, p);
}
void Window::OnRButtonDown(unsigned, gfx::Point) {}
void Window::OnRButtonUp(unsigned, gfx::Point) {}
bool Window::OnKeyDown(int, unsigned) {
    return false;
}
void Window::OnChar(char32_t) {}
void Window::OnMouseWheel(int notches, unsigned keys, gfx::Point p) {
    if (parent_ != nullptr) {
        // The point is in this window's coordinates, so it goes through the screen into the
        // parent's. A top-level window has no parent, and there the wheel event ends.
        parent_->OnMouseWheel(notches, keys, parent_->ScreenToClient(ClientToScreen(p)));
    }
}
void Window::OnMouseHover(unsigned, gfx::Point) {}
void Window::OnMouseLeave() {}
void Window::OnSetFocus(Window*) {}
void Window::OnKillFocus(Window*) {}
void Window::OnCaptureChanged(Window*) {}

AccessibleInfo Window::Describe() const {
    AccessibleInfo info;
    info.name = text_;
    info.states.enabled = enabled_;
    // The window's own flag, while showing also asks the ancestors: a child of a hidden panel can
    // be visible without showing.
    info.states.visible = visible_;
    info.states.showing = IsShown();
    info.states.focusable = focusPolicy_ != FocusPolicy::None;
    info.states.focused = HasFocus();
    return info;
}

bool Window::Perform(const AccessibleCommand&) {
    return false;
}

void Window::SetAccessibleName(const std::string& name) {
    accessibleName_ = name;
    AccessibleChanged(AccessibleChange::Name);
}

AccessibleInfo Window::Accessible() const {
    AccessibleInfo info = Describe();
    // An empty accessible name counts as none. A description that Describe supplies itself is
    // kept, and the replaced name is then dropped.
    if (!accessibleName_.empty()) {
        // The name the window would have had (a button's tooltip) then describes it.
        if (info.description.empty()) {
            info.description = info.name;
        }
        info.name = accessibleName_;
    }
    return info;
}

void Window::AccessibleChanged(AccessibleChange change) {
    if (IsCreated()) {
        ui_->Desktop().AccessibleChanged(*this, change);
    }
}

}  // namespace core
