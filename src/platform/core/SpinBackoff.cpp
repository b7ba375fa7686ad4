// SPDX-License-Identifier: MIT
#include "platform/core/SpinBackoff.h"

#include <algorithm>

namespace core {

// Counts skipped waits down to 0, then allows a spin, whose result Record works into the average
// that sets the next pause.
bool SpinBackoff::ShouldSpin() {
    uint32_t left = skipped_.load(std::memory_order_relaxed);
    if (left == 0) {
        return true;
    }
    skipped_.store(left - 1, std::memory_order_relaxed);
    return false;
}

void SpinBackoff::Record(bool answered) {
    uint32_t share = failedShare_.load(std::memory_order_relaxed);
    // From 0, failures in a row give 32, 60, 85, 107, 126 and 143, so the sixth is the first above
    // kPauseAbove.
    share = share - share / 8 + (answered ? 0 : kFailedStep);
    failedShare_.store(share, std::memory_order_relaxed);
    if (answered || share <= kPauseAbove) {
        pause_.store(0, std::memory_order_relaxed);
        return;
    }
    uint32_t pause =
        std::min(std::max(pause_.load(std::memory_order_relaxed) * 2, 1u), kMaxSkipped);
    pause_.store(pause, std::memory_order_relaxed);
    skipped_.store(pause, std::memory_order_relaxed);
}

}  // namespace core
