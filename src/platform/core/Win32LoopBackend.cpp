// SPDX-License-Identifier: MIT
#include "platform/core/Win32LoopBackend.h"

#include <windows.h>

#include <algorithm>
#include <chrono>

namespace core {

Win32LoopBackend::Win32LoopBackend()
    // Auto-reset: a wait that the event ends takes the wake with it.
    : wakeEvent_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

Win32LoopBackend::~Win32LoopBackend() {
    if (wakeEvent_ != nullptr) {
        ::CloseHandle(wakeEvent_);
    }
}

int64_t Win32LoopBackend::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool Win32LoopBackend::ProcessEvents(bool block, int64_t timeoutMs) {
    if (DispatchWaiting()) {
        return true;
    }
    if (!block) {
        return false;
    }
    DWORD timeout =
        timeoutMs < 0 ? INFINITE : static_cast<DWORD>(std::min<int64_t>(timeoutMs, INFINITE - 1));
    // MWMO_INPUTAVAILABLE: messages that arrived before the wait end it too.
    DWORD woken =
        ::MsgWaitForMultipleObjectsEx(1, &wakeEvent_, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return woken == WAIT_OBJECT_0 + 1 && DispatchWaiting();
}

void Win32LoopBackend::Wake() {
    ::SetEvent(wakeEvent_);
}

bool Win32LoopBackend::DispatchWaiting() {
    bool any = false;
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        any = true;
        // A WM_QUIT has no window, and dispatching drops it: the loop ends by its own quit.
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return any;
}

}  // namespace core
