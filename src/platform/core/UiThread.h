// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Backend.h"
#include "platform/core/MessageLoop.h"
#include "platform/gfx/Point.h"
#include "platform/gfx/Region.h"

namespace core {

class Window;

enum class MouseButton { Left, Right };

// The window thread: a message loop (see MessageLoop) whose targets include the thread's
// windows, with their pointer and keyboard state (capture, focus, hover and leave tracking,
// double clicks) and the paint cycle. Created on the thread that owns the windows and used
// only there, apart from the queue that SendMessage and PostMessage reach from other
// threads. Hover notifications and painting come after posted messages and timers.
class UiThread : public MessageLoop {
public:
    explicit UiThread(Backend& backend);
    ~UiThread() override;

    Backend& Desktop() { return backend_; }
    // Earliest time a timer or a hover notification is due; -1 when none is.
    int64_t NextDueMs() const override;

    // Input from the desktop. Points are in the top-level window's client coordinates and
    // may lie outside it; keys holds MK_* flags.
    void MouseMove(Window& topLevel, gfx::Point p, unsigned keys);
    void MouseDown(Window& topLevel, MouseButton button, gfx::Point p, unsigned keys);
    void MouseUp(Window& topLevel, MouseButton button, gfx::Point p, unsigned keys);
    // The pointer left the top-level window.
    void MouseLeft(Window& topLevel);
    // The wheel turned by notches over a point of the top-level window (away from the user
    // positive): to the window the pointer events go to.
    void MouseWheel(Window& topLevel, gfx::Point p, int notches, unsigned keys);
    // A key goes to the focused window (or the active top-level window) and up through its
    // ancestors until one handles it; Tab and Shift+Tab that none handles move the focus
    // through the top-level window's tab stops and show focus cues.
    void KeyDown(int key, unsigned keys);
    void Char(char32_t character);
    // The desktop made a top-level window of ours the active one (null: none of ours).
    // The focus leaves a window whose top-level is deactivated or that is disabled, and
    // comes back to it once it is active and enabled again, with nothing else focused
    // meanwhile: after a box, or a run that disabled the control that started it.
    void Activate(Window* topLevel);
    void PutFocusAside();
    void ReturnFocus();
    Window* ActiveWindow() const { return active_; }

    void SetCapture(Window* window);
    void ReleaseCapture() { SetCapture(nullptr); }
    Window* GetCapture() const { return capture_; }
    void SetFocus(Window* window);
    Window* GetFocus() const { return focus_; }
    // Focus cues (the focus drawn by the focused window) show after the focus has moved by
    // the keyboard and hide at the next press of a mouse button, as on desktops.
    bool FocusCuesShown() const { return focusCues_; }
    void ShowFocusCues(bool shown);
    // The shown, enabled window under a screen point, or Window::Outside().
    Window* WindowFromPoint(gfx::Point screen);

    void TrackMouse(Window& window, bool hover, bool leave);
    // Paints every top-level window that has dirty areas, or just one.
    void Paint();
    void Paint(Window& topLevel);

    static constexpr int kDoubleClickMs = 500;
    static constexpr int kDoubleClickDistance = 4;
    static constexpr int kHoverDistance = 4;

protected:
    bool HandleOwnWork() override;
    bool OwnWorkWaiting() const override { return paintPending_; }

private:
    friend class Window;

    struct Tracking {
        Window* window = nullptr;
        bool hover = false;
        bool leave = false;
        gfx::Point start;  // top-level coordinates
        int64_t due = 0;
    };
    struct Pointer {
        Window* topLevel = nullptr;
        gfx::Point position;  // top-level coordinates
        unsigned keys = 0;
    };
    struct LastClick {
        Window* window = nullptr;
        gfx::Point position;
        int64_t time = 0;
    };

    void Added(Window& window);
    void Removed(Window& window);
    bool HandleHover();
    bool HandlePaint();
    Window* PointerTarget(Window& topLevel, gfx::Point p);
    // Records the pointer and finds the window that a button press or release goes to,
    // with the point in that window's client coordinates.
    Window* ButtonTarget(Window& topLevel, gfx::Point p, unsigned keys, gfx::Point& client);
    // The enabled window that keyboard input goes to, or null.
    Window* KeyTarget() const;
    // Moves the focus to the next (previous) tab stop of the top-level window.
    void TabFocus(Window& topLevel, bool backward);
    // Gives the focus to the window a left button press went to when its policy asks so.
    void FocusOnClick(Window& target);
    gfx::Point ToClient(Window& window, Window& topLevel, gfx::Point p) const;
    void UpdateTracking();
    bool IsDoubleClick(Window& target, gfx::Point p, int64_t now) const;
    void PaintTree(Window& window, gfx::Point origin, const gfx::Rect& clip, gfx::Region& painted);

    Backend& backend_;
    std::vector<Window*> topLevels_;
    Tracking tracking_;
    Pointer pointer_;
    LastClick lastClick_;
    Window* capture_ = nullptr;
    Window* focus_ = nullptr;
    Window* lostFocus_ = nullptr;
    Window* active_ = nullptr;
    bool paintPending_ = false;
    bool focusCues_ = false;
};

}  // namespace core
