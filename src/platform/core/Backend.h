#pragma once

#include <cstdint>

#include "platform/gfx/Rect.h"

namespace core {

class Window;

// What the window thread needs from the desktop it runs on: time, the desktop's own
// events, a way to be woken from other threads, and the top-level windows' native side.
class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds on a monotonic clock.
    virtual int64_t NowMs() = 0;
    // Handles the desktop events that are waiting (turning them into window events) and
    // returns true when there were any. With block set and nothing waiting, first waits
    // for an event, a Wake call or the timeout (milliseconds; negative: none).
    virtual bool ProcessEvents(bool block, int64_t timeoutMs) = 0;
    // Ends a blocked ProcessEvents; callable from any thread.
    virtual void Wake() = 0;
    // The system's mouse hover time in milliseconds.
    virtual int HoverTimeMs() = 0;

    // The native side of top-level windows.
    virtual void TopLevelCreated(Window& window) = 0;
    virtual void TopLevelDestroyed(Window& window) = 0;
    // Position, size, visibility, enabled state or title changed.
    virtual void TopLevelChanged(Window& window) = 0;
    // The window goes above the desktop's other windows.
    virtual void Raise(Window& window) = 0;
    // The rectangle (client coordinates) of the back buffer has new pixels.
    virtual void Present(Window& window, const gfx::Rect& rect) = 0;
    // A window of this top-level took (held) or gave up the mouse capture, so that the
    // desktop can deliver pointer events from outside the top-level meanwhile.
    virtual void CaptureChanged(Window& topLevel, bool held) = 0;
};

}  // namespace core
