// SPDX-License-Identifier: MIT
#include "platform/core/ThreadWait.h"

#include <windows.h>

#include <bit>
#include <thread>

namespace core {

// Sleeps and wakes on a word with the system's address wait, which returns at once when the word
// no longer holds the expected value.
void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t expected) {
    ::WaitOnAddress(&word, &expected, sizeof expected, INFINITE);
}

void WakeOneWaiter(std::atomic<uint32_t>& word) {
    ::WakeByAddressSingle(&word);
}

unsigned UsableProcessors() {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system)) {
        // Each set bit is one processor: a mask of binary 1011 gives 3.
        return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
    }
    return std::thread::hardware_concurrency();
}

}  // namespace core
