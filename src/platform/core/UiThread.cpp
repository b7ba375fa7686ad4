// SPDX-License-Identifier: MIT
#include "platform/core/UiThread.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/FocusChain.h"
#include "platform/core/Messages.h"
#include "platform/core/Window.h"

namespace core {
namespace {

// Turns pointer, key and activation events of a thread's top-level windows into calls on the
// windows concerned, and does hover, leave and painting as the loop's own work. Pointer events go
// to the capture or else to the window found under the point, keys to the focus or else to the
// active window. The state holds plain pointers to windows, which Removed clears when a window
// goes. Handlers can change windows and state, so state is mostly stored before a handler runs and
// checked again after it.
bool Near(gfx::Point a, gfx::Point b, int distance) {
    return std::abs(a.x - b.x) <= distance && std::abs(a.y - b.y) <= distance;
}

}  // namespace

UiThread::UiThread(Backend& backend) : MessageLoop(backend), backend_(backend) {}

UiThread::~UiThread() {
    // This ends only because Destroy leads to Removed, which takes the window out of topLevels_.
    while (!topLevels_.empty()) {
        topLevels_.back()->Destroy();
    }
}

void UiThread::Added(Window& window) {
    if (window.Parent() == nullptr) {
        topLevels_.push_back(&window);
    }
}

void UiThread::Removed(Window& window) {
    if (capture_ == &window) {
        capture_ = nullptr;
        // The backend's capture is held for the top-level window, which outlives a removed child,
        // so it has to be released there.
        if (window.Parent() != nullptr) {
            backend_.CaptureChanged(window.TopLevel(), false);
        }
    }
    for (Window** slot : {&focus_, &lostFocus_, &active_, &tracking_.window, &pointer_.topLevel,
                          &lastClick_.window}) {
        if (*slot == &window) {
            *slot = nullptr;
        }
    }
    if (tracking_.window == nullptr) {
        tracking_ = {};
    }
    std::erase(topLevels_, &window);
}

int64_t UiThread::NextDueMs() const {
    int64_t next = MessageLoop::NextDueMs();
    // A negative time means that nothing is due, so the hover time then wins; otherwise the
    // earlier one does.
    if (tracking_.window != nullptr && tracking_.hover && (next < 0 || tracking_.due < next)) {
        next = tracking_.due;
    }
    return next;
}

bool UiThread::HandleOwnWork() {
    // At most one of the two runs per call: when a hover or leave handler ran, painting waits for
    // the next call.
    return HandleHover() || HandlePaint();
}

// Settles the pending tracking request against the last known pointer position, leaving first and
// then the hover time. True means that a handler was called.
bool UiThread::HandleHover() {
    Window* window = tracking_.window;
    if (window == nullptr) {
        return false;
    }
    // Stays null when the pointer has left the top-level window or that window is hidden, which
    // counts as leaving.
    Window* under = nullptr;
    if (pointer_.topLevel != nullptr && pointer_.topLevel->IsShown() &&
        pointer_.topLevel->ClientRect().Contains(pointer_.position)) {
        under = pointer_.topLevel->ChildFromPoint(pointer_.position);
    }
    if (under != window) {
        bool leave = tracking_.leave;
        // Cleared before the call, so that a new request made in OnMouseLeave survives.
        tracking_ = {};
        if (leave) {
            window->OnMouseLeave();
        }
        return leave;
    }
    if (!tracking_.hover || backend_.NowMs() < tracking_.due) {
        return false;
    }
    // A hover fires once per request, while a leave request stays until the pointer goes. With
    // neither left the record is emptied.
    tracking_.hover = false;
    if (!tracking_.leave) {
        tracking_ = {};
    }
    window->OnMouseHover(pointer_.keys, ToClient(*window, *pointer_.topLevel, pointer_.position));
    return true;
}

bool UiThread::HandlePaint() {
    if (!paintPending_) {
        return false;
    }
    Paint();
    return true;
}

void UiThread::Paint() {
    // Reset first, so that a request made while painting is kept for another round.
    paintPending_ = false;
    // Paint handlers can destroy top-level windows, so a copy is walked and each pointer is looked
    // up in the live list before it is used.
    std::vector<Window*> tops = topLevels_;
    for (Window* top : tops) {
        if (std::find(topLevels_.begin(), topLevels_.end(), top) != topLevels_.end()) {
            Paint(*top);
        }
    }
}

void UiThread::Paint(Window& topLevel) {
    if (!topLevel.IsShown() || topLevel.BackBuffer() == nullptr) {
        return;
    }
    gfx::Region painted;
    PaintTree(topLevel, {0, 0}, topLevel.ClientRect(), painted);
    if (!painted.IsEmpty()) {
        backend_.Present(topLevel, painted.Extents());
    }
}

// Parent before children, children in z-order. A window paints its own dirty area and
// every part of its area that a window below it has just painted over; such parts are
// erased first, like the areas whose invalidation asked for erasing.
void UiThread::PaintTree(Window& window, gfx::Point origin, const gfx::Rect& clip,
                         gfx::Region& painted) {
    if (!window.IsVisible()) {
        return;
    }
    gfx::Rect area =
        gfx::Rect::FromSize(origin.x, origin.y, window.rect_.Width(), window.rect_.Height())
            .Intersect(clip);
    // Returning here, as for a hidden window, leaves dirty_ uncleared, so the area is still
    // painted once it can be seen.
    if (area.IsEmpty()) {
        return;
    }
    gfx::Region need = window.dirty_;
    // dirty_ is in the window's own coordinates, while painted and clip are in those of the
    // top-level window.
    need.Translate(origin.x, origin.y);
    gfx::Region below = painted;
    below.Intersect(area);
    // If the parent painted 0,0 to 50,50 and this window covers 40,40 to 80,80, the part from
    // 40,40 to 50,50 is erased and painted again even when nothing here was dirty.
    bool erase = window.eraseRequested_ || !below.IsEmpty();
    need.Add(below);
    need.Intersect(area);
    // Cleared before the handlers run, so that what they invalidate is not lost.
    window.dirty_.Clear();
    window.eraseRequested_ = false;
    if (!need.IsEmpty()) {
        gfx::Region clientClip = need;
        clientClip.Translate(-origin.x, -origin.y);
        gfx::Canvas canvas(*window.TopLevel().BackBuffer(), origin, clientClip);
        if (erase) {
            window.OnEraseBackground(canvas);
        }
        window.OnPaint(canvas, clientClip.Extents());
        painted.Add(need);
    }
    // OnPaint and the painting of siblings can remove children, hence the copy and the check
    // against the live list.
    std::vector<Window*> children = window.children_;
    for (Window* child : children) {
        const std::vector<Window*>& current = window.children_;
        if (std::find(current.begin(), current.end(), child) != current.end()) {
            PaintTree(*child, origin.Offset(child->rect_.left, child->rect_.top), area, painted);
        }
    }
}

// The capture wins even when the pointer is outside topLevel or the capture belongs to another
// top-level window.
Window* UiThread::PointerTarget(Window& topLevel, gfx::Point p) {
    if (capture_ != nullptr) {
        return capture_;
    }
    if (!topLevel.IsShown() || !topLevel.IsEnabled() || !topLevel.ClientRect().Contains(p)) {
        return nullptr;
    }
    return topLevel.ChildFromPoint(p);
}

gfx::Point UiThread::ToClient(Window& window, Window& topLevel, gfx::Point p) const {
    // The way through screen coordinates is needed because a captured window may belong to another
    // top-level window than the event.
    return window.ScreenToClient(topLevel.ClientToScreen(p));
}

void UiThread::UpdateTracking() {
    if (tracking_.window == nullptr) {
        return;
    }
    if (HandleHover()) {
        return;
    }
    // Small movements leave start where it is, so a slow drift adds up and restarts the hover time
    // once it exceeds kHoverDistance from there on either axis.
    if (tracking_.window != nullptr && tracking_.hover &&
        !Near(tracking_.start, pointer_.position, kHoverDistance)) {
        tracking_.start = pointer_.position;
        tracking_.due = backend_.NowMs() + backend_.HoverTimeMs();
    }
}

void UiThread::MouseMove(Window& topLevel, gfx::Point p, unsigned keys) {
    pointer_ = {&topLevel, p, keys};
    // Done before the target is looked up, so the old window gets OnMouseLeave before the new one
    // gets OnMouseMove, and changes made by that handler count.
    UpdateTracking();
    if (Window* target = PointerTarget(topLevel, p)) {
        target->OnMouseMove(keys, ToClient(*target, topLevel, p));
    }
}

bool UiThread::IsDoubleClick(Window& target, gfx::Point p, int64_t now) const {
    // Positions are compared in top-level coordinates, and both limits are inclusive.
    return lastClick_.window == &target && now - lastClick_.time <= kDoubleClickMs &&
           Near(lastClick_.position, p, kDoubleClickDistance);
}

// Also records the pointer for later hover checks. client is written only when a target is
// returned.
Window* UiThread::ButtonTarget(Window& topLevel, gfx::Point p, unsigned keys, gfx::Point& client) {
    pointer_ = {&topLevel, p, keys};
    Window* target = PointerTarget(topLevel, p);
    if (target != nullptr) {
        client = ToClient(*target, topLevel, p);
    }
    return target;
}

void UiThread::MouseDown(Window& topLevel, MouseButton button, gfx::Point p, unsigned keys) {
    gfx::Point client;
    Window* target = ButtonTarget(topLevel, p, keys, client);
    if (target == nullptr) {
        return;
    }
    ShowFocusCues(false);
    // A right press neither moves the focus nor counts towards a double click.
    if (button == MouseButton::Right) {
        target->OnRButtonDown(keys, client);
        return;
    }
    FocusOnClick(*target);
    int64_t now = backend_.NowMs();
    if (IsDoubleClick(*target, p, now)) {
        // Forgetting the click keeps a third quick press from being another double click: four
        // presses give down, double, down, double.
        lastClick_ = {};
        target->OnLButtonDblClk(keys, client);
    } else {
        lastClick_ = {target, p, now};
        target->OnLButtonDown(keys, client);
    }
}

void UiThread::MouseUp(Window& topLevel, MouseButton button, gfx::Point p, unsigned keys) {
    gfx::Point client;
    Window* target = ButtonTarget(topLevel, p, keys, client);
    if (target == nullptr) {
        return;
    }
    if (button == MouseButton::Right) {
        target->OnRButtonUp(keys, client);
    } else {
        target->OnLButtonUp(keys, client);
    }
}

void UiThread::MouseWheel(Window& topLevel, gfx::Point p, int notches, unsigned keys) {
    gfx::Point client;
    if (Window* target = ButtonTarget(topLevel, p, keys, client)) {
        target->OnMouseWheel(notches, keys, client);
    }
}

void UiThread::MouseLeft(Window& topLevel) {
    // A late event from a window that the pointer has already left for another one must not clear
    // the newer position. With topLevel null, UpdateTracking finds no window under the pointer and
    // sends a pending OnMouseLeave.
    if (pointer_.topLevel == &topLevel) {
        pointer_.topLevel = nullptr;
    }
    UpdateTracking();
}

Window* UiThread::KeyTarget() const {
    Window* target = focus_ != nullptr ? focus_ : active_;
    // A disabled focus window swallows the key; the active window does not take its place.
    return target != nullptr && target->IsEnabled() ? target : nullptr;
}

void UiThread::FocusOnClick(Window& target) {
    if (target.GetFocusPolicy() != FocusPolicy::None && target.IsEnabled()) {
        SetFocus(&target);
    }
}

void UiThread::KeyDown(int key, unsigned keys) {
    Window* target = KeyTarget();
    if (target == nullptr) {
        return;
    }
    // The key climbs from the target through its parents until one returns true, passing over
    // disabled windows. Tab moves the focus only when none of them took it.
    for (Window* window = target; window != nullptr; window = window->Parent()) {
        if (window->IsEnabled() && window->OnKeyDown(key, keys)) {
            return;
        }
    }
    if (key == VK_TAB) {
        TabFocus(target->TopLevel(), (keys & MK_SHIFT) != 0);
    }
}

void UiThread::TabFocus(Window& topLevel, bool backward) {
    if (Window* next = FocusChain(topLevel).Next(focus_, backward)) {
        // Switched on before the focus moves, so that SetFocus repaints both the old and the new
        // window.
        ShowFocusCues(true);
        SetFocus(next);
    }
}

void UiThread::ShowFocusCues(bool shown) {
    if (shown != focusCues_) {
        focusCues_ = shown;
        if (focus_ != nullptr) {
            focus_->Invalidate(true);
        }
    }
}

void UiThread::Char(char32_t character) {
    if (Window* target = KeyTarget()) {
        target->OnChar(character);
    }
}

void UiThread::Activate(Window* topLevel) {
    if (topLevel == active_) {
        return;
    }
    // Set first, because ReturnFocus compares the top-level window of the focus put aside with it.
    active_ = topLevel;
    if (topLevel == nullptr) {
        ReleaseCapture();
        PutFocusAside();
    } else {
        ReturnFocus();
    }
}

void UiThread::PutFocusAside() {
    if (focus_ != nullptr) {
        // SetFocus with null leaves lostFocus_ alone, so the window stored here is still known on
        // return.
        lostFocus_ = focus_;
        SetFocus(nullptr);
    }
}

void UiThread::ReturnFocus() {
    // A focus put aside in another top-level window stays there until that one is activated.
    if (focus_ == nullptr && lostFocus_ != nullptr && &lostFocus_->TopLevel() == active_ &&
        lostFocus_->IsEnabled() && lostFocus_->IsShown()) {
        Window* restore = lostFocus_;
        lostFocus_ = nullptr;
        SetFocus(restore);
    }
}

void UiThread::SetCapture(Window* window) {
    if (window == capture_ || (window != nullptr && !window->IsCreated())) {
        return;
    }
    Window* previous = capture_;
    capture_ = window;
    Window* previousTop = previous != nullptr ? &previous->TopLevel() : nullptr;
    Window* nextTop = window != nullptr ? &window->TopLevel() : nullptr;
    // Moving the capture between two windows of the same top-level window changes nothing for the
    // backend.
    if (previousTop != nextTop) {
        if (previousTop != nullptr) {
            backend_.CaptureChanged(*previousTop, false);
        }
        if (nextTop != nullptr) {
            backend_.CaptureChanged(*nextTop, true);
        }
    }
    // Called last, when capture_ already holds the new owner; the new owner itself gets no call.
    if (previous != nullptr) {
        previous->OnCaptureChanged(window);
    }
}

void UiThread::SetFocus(Window* window) {
    if (window == focus_ || (window != nullptr && !window->IsCreated())) {
        return;
    }
    Window* previous = focus_;
    focus_ = window;
    if (window != nullptr) {
        lostFocus_ = nullptr;  // a focus given anew replaces the one put aside
    }
    for (Window* changed : {previous, window}) {
        if (changed == nullptr) {
            continue;
        }
        if (focusCues_) {
            changed->Invalidate(true);
        }
        changed->AccessibleChanged(AccessibleChange::States);
    }
    if (previous != nullptr) {
        previous->OnKillFocus(window);
    }
    // OnKillFocus may have moved the focus again or destroyed the window, and then OnSetFocus must
    // not run for it.
    if (window != nullptr && focus_ == window) {
        window->OnSetFocus(previous);
    }
}

Window* UiThread::WindowFromPoint(gfx::Point screen) {
    // The window added last is tried first, and disabled ones are passed over, so one beneath may
    // be found. When none contains the point, the answer is Window::Outside rather than null.
    for (auto it = topLevels_.rbegin(); it != topLevels_.rend(); ++it) {
        Window* top = *it;
        if (top->IsShown() && top->IsEnabled() && top->WindowRect().Contains(screen)) {
            return top->ChildFromPoint(top->ScreenToClient(screen));
        }
    }
    return &Window::Outside();
}

void UiThread::TrackMouse(Window& window, bool hover, bool leave) {
    if (!hover && !leave) {
        // Cancelling affects only the window's own request, whereas a new request replaces the one
        // of whichever window had it.
        if (tracking_.window == &window) {
            tracking_ = {};
        }
        return;
    }
    tracking_ = {&window, hover, leave, pointer_.position,
                 backend_.NowMs() + backend_.HoverTimeMs()};
}

}  // namespace core
