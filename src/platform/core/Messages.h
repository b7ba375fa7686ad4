// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace core {

// Identifies a window, or another message target, across threads; 0 is none. A handle is
// never reused, so a handle of a destroyed window or target simply finds nothing.
using WindowHandle = uint64_t;

// Application messages start here; they reach MessageTarget::OnMessage.
constexpr uint32_t WM_APP = 0x8000;

// Key and button state that comes with pointer events.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
// With a key press: the key is held and the press is the keyboard's auto-repeat.
constexpr unsigned MK_REPEAT = 0x4000;

// Key codes for OnKeyDown (letters and digits are their upper-case ASCII codes).
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;

// Sends a message to a window (or another message target) and returns its answer. On the
// target's own thread this calls the target's OnMessage at once; from another thread it
// waits until the target's thread has handled it. A target that does not exist, or that is
// destroyed before handling the message, answers 0, the latter as it is destroyed: the
// sender does not wait for the target's thread to pump again. From another thread,
// `meanwhile` (when given) runs on the calling thread once the message is queued and
// before the wait for its answer: work the sender does while the target's thread handles
// the message. On the target's own thread it does not run.
intptr_t SendMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam,
                     const std::function<void()>* meanwhile = nullptr);
// Queues a message for the target's thread and returns at once; false when the target
// does not exist.
bool PostMessage(WindowHandle target, uint32_t message, uintptr_t wParam, intptr_t lParam);

}  // namespace core
