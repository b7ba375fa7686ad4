// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/core/LoopBackend.h"

namespace core {

// The backend of a loop on a thread without a desktop: the monotonic clock, no events of
// its own, and a wait that a Wake call or the timeout ends.
class PlainBackend : public LoopBackend {
public:
    int64_t NowMs() override;
    // Always false: only a Wake or the timeout ends a blocked call.
    bool ProcessEvents(bool block, int64_t timeoutMs) override;
    void Wake() override;

private:
    std::mutex mutex_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

}  // namespace core
