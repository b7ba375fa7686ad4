// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>

namespace core {

// The system's wait on a word of memory (a futex on Linux, WaitOnAddress on Windows),
// with which a sender sleeps until its answer arrives.

// Sleeps while `word` holds `expected`; may also return early, so the caller checks again.
void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t expected);
// Wakes one thread that sleeps on `word`.
void WakeOneWaiter(std::atomic<uint32_t>& word);
// How many processors this process may run on.
unsigned UsableProcessors();

}  // namespace core
