// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace core {

// What a message loop needs from the thread it runs on: time, the events that reach the
// thread from outside the loop (a desktop's), and a wait for them that other threads can
// end.
class LoopBackend {
public:
    virtual ~LoopBackend() = default;

    // Milliseconds on a monotonic clock.
    virtual int64_t NowMs() = 0;
    // Handles the events that are waiting and returns true when there were any. With block
    // set and nothing waiting, first waits for an event, a Wake call or the timeout
    // (milliseconds; negative: none).
    virtual bool ProcessEvents(bool block, int64_t timeoutMs) = 0;
    // Ends a blocked ProcessEvents; callable from any thread.
    virtual void Wake() = 0;
};

}  // namespace core
