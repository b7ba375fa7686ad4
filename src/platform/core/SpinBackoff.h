// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

namespace core {

// Learns from the last waits of one side of a cross-thread handoff whether spinning pays.
// A spin pays only while the other side runs on another processor; on a busy machine the
// other side waits for a processor instead, and every spin then burns the time it needs.
// On an idle machine a spin also fails now and then (the other side waited for the network
// a little longer), and a wait that does not spin costs two wake-ups, so single failures
// must not stop the spinning.
//
// Each side therefore keeps the share of its recent spins that found nothing, a running
// average over about the last eight. While more than half of them failed, a failed spin
// makes the next waits skip spinning, twice as many after each further failure (at most
// kMaxSkipped); one spin that found its answer ends the pause. The skipped waits still
// probe now and then, so spinning resumes when the machine frees.
class SpinBackoff {
public:
    static constexpr uint32_t kMaxSkipped = 256;

    // Whether this wait should spin; a wait that should not counts towards the next probe.
    bool ShouldSpin();
    // What the spin of a wait that ShouldSpin allowed found.
    void Record(bool answered);

private:
    // The share of failed spins in 1/256: each spin moves it an eighth of the way to 0 or
    // to 256.
    static constexpr uint32_t kFailedStep = 32;
    static constexpr uint32_t kPauseAbove = 128;

    // Shared by every sender of a queue: the counts are hints, so relaxed order suffices.
    std::atomic<uint32_t> failedShare_{0};
    std::atomic<uint32_t> skipped_{0};
    std::atomic<uint32_t> pause_{0};
};

}  // namespace core
