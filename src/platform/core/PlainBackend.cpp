// SPDX-License-Identifier: MIT
#include "platform/core/PlainBackend.h"

#include <chrono>

namespace core {

// Lets a loop sleep on a condition variable until Wake sets a flag or the timeout passes.
int64_t PlainBackend::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool PlainBackend::ProcessEvents(bool block, int64_t timeoutMs) {
    if (!block) {
        return false;
    }
    std::unique_lock lock(mutex_);
    auto woken = [this] { return woken_; };
    if (timeoutMs < 0) {
        wakeSignal_.wait(lock, woken);
    } else {
        wakeSignal_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
    }
    // The flag keeps a Wake that came before the wait, so that the call returns at once; several
    // Wakes before one wait count as one.
    woken_ = false;
    return false;
}

void PlainBackend::Wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeSignal_.notify_one();
}

}  // namespace core
