// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/core/Messages.h"

namespace core {

class MessageLoop;

// Receives messages and timer ticks on the thread of the loop it is registered with: a
// window, or a receiver that needs none. Registering gives it a handle that SendMessage
// and PostMessage reach from any thread. Unregistering, which the destructor does too,
// kills its timers, takes the handle away and answers 0 to every message still waiting
// for it. Registering, unregistering and every handler happen on the loop's thread.
class MessageTarget {
public:
    MessageTarget() = default;
    virtual ~MessageTarget();
    MessageTarget(const MessageTarget&) = delete;
    MessageTarget& operator=(const MessageTarget&) = delete;

    // False when the target is registered already.
    bool Register(MessageLoop& loop);
    void Unregister();

    WindowHandle Handle() const { return handle_; }
    // The loop the target is registered with, or null.
    MessageLoop* Loop() const { return loop_; }

    // Starts or restarts the timer id, which calls OnTimer every periodMs; nothing happens
    // while the target is not registered.
    void SetTimer(int id, int periodMs);
    void KillTimer(int id);

    virtual void OnTimer(int id);
    // Application messages (WM_APP and up) sent or posted to the target.
    virtual intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam);

private:
    MessageLoop* loop_ = nullptr;
    WindowHandle handle_ = 0;
};

}  // namespace core
