// SPDX-License-Identifier: MIT
#include "platform/core/SpinBackoff.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs waits whose spins find an answer or not as `outcomes` says ('+' found, '-' found
// nothing), and returns what each wait did: 'S' spun, '.' skipped spinning. A skipped
// wait takes no outcome.
std::string Waits(core::SpinBackoff& backoff, const std::string& outcomes) {
    std::string done;
    size_t next = 0;
    while (next < outcomes.size()) {
        if (backoff.ShouldSpin()) {
            backoff.Record(outcomes[next++] == '+');
            done += 'S';
        } else {
            done += '.';
        }
    }
    return done;
}

TEST(SpinBackoffTest, PausesSpinningOnlyWhileMostSpinsFindNothing) {
    struct Case {
        const char* outcomes;
        const char* waits;
    };
    const Case cases[] = {
        {"++++", "SSSS"},  // spins that pay go on
        // Single failures on an idle machine (the other side waited for the network a
        // little longer) never pause: a skipped spin would cost two wake-ups.
        {"-+-+-+-+-+-+", "SSSSSSSSSSSS"},
        {"-++-++-++-++-++-++", "SSSSSSSSSSSSSSSSSS"},
        // Once failures make up most of the recent spins, each further one pauses twice
        // as long: one wait skipped, then two, then four.
        {"--------+", "SSSSSS.S..S....S"},
        // A spin that paid ends the pause, but the failures it follows are remembered.
        {"------+-+", "SSSSSS.SS.S"},
    };
    for (const Case& c : cases) {
        core::SpinBackoff backoff;
        EXPECT_EQ(Waits(backoff, c.outcomes), c.waits) << c.outcomes;
    }
}

TEST(SpinBackoffTest, ThePauseIsBoundedSoSpinningResumesWhenTheMachineFrees) {
    core::SpinBackoff backoff;
    for (int i = 0; i < 20; ++i) {
        while (!backoff.ShouldSpin()) {
        }
        backoff.Record(false);
    }
    uint32_t skipped = 0;
    while (!backoff.ShouldSpin()) {
        ++skipped;
    }
    EXPECT_EQ(skipped, core::SpinBackoff::kMaxSkipped);
}

}  // namespace
