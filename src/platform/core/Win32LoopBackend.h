// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform/core/LoopBackend.h"

namespace core {

// The backend of a loop on a Windows thread: the monotonic clock, the thread's Windows
// messages as its events (dispatched to their window procedures), and a wait for them
// (MsgWaitForMultipleObjectsEx) that an event object, set by Wake, also ends. A window
// host builds on it; a thread without windows may use it or a PlainBackend.
class Win32LoopBackend : public LoopBackend {
public:
    Win32LoopBackend();
    ~Win32LoopBackend() override;
    Win32LoopBackend(const Win32LoopBackend&) = delete;
    Win32LoopBackend& operator=(const Win32LoopBackend&) = delete;

    int64_t NowMs() override;
    // Dispatches the thread's waiting Windows messages; true when there were any.
    bool ProcessEvents(bool block, int64_t timeoutMs) override;
    void Wake() override;

private:
    static bool DispatchWaiting();

    // The HANDLE of the wake event; <windows.h> stays out of this header, since its
    // macros take the names of core's messages (WM_APP).
    void* wakeEvent_;
};

}  // namespace core
