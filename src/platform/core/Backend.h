// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/AccessibleChange.h"
#include "platform/core/LoopBackend.h"
#include "platform/gfx/Rect.h"

namespace core {

class Window;

// What the window thread needs from the desktop it runs on, beyond a loop's time, events
// and wake: the hover time and the top-level windows' native side.
class Backend : public LoopBackend {
public:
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
    // What a window tells assistive technology changed, so that the desktop can announce it.
    virtual void AccessibleChanged(Window& window, AccessibleChange change) = 0;
};

}  // namespace core
