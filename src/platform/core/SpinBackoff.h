// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

namespace core {

// Learns from the last waits of one side of a cross-thread handoff whether spinning pays.
// A spin pays only while the other side runs on another processor; on a busy machine the
// other side waits for a processor instead, and every spin then burns the time it needs.
// After a spin that found nothing, the next waits skip spinning, twice as many after each
// further failure (at most kMaxSkipped); one spin that found its answer ends the pause.
// The skipped waits still probe now and then, so spinning resumes when the machine frees.
class SpinBackoff {
public:
    static constexpr uint32_t kMaxSkipped = 256;

    // Whether this wait should spin; a wait that should not counts towards the next probe.
    bool ShouldSpin();
    // What the spin of a wait that ShouldSpin allowed found.
    void Record(bool answered);

private:
    // Shared by every sender of a queue: the counts are hints, so relaxed order suffices.
    std::atomic<uint32_t> skipped_{0};
    std::atomic<uint32_t> pause_{0};
};

}  // namespace core
