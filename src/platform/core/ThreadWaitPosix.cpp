// SPDX-License-Identifier: MIT
#include "platform/core/ThreadWait.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace core {

// Sleeps and wakes on a word with the futex call, within this process only.
void WaitWhileEqual(std::atomic<uint32_t>& word, uint32_t expected) {
    // The kernel compares the word with expected before it sleeps, so a change made just before
    // the call is not missed.
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr,
            nullptr, 0);
}

void WakeOneWaiter(std::atomic<uint32_t>& word) {
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr,
            0);
}

unsigned UsableProcessors() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(CPU_COUNT(&set));
    }
    // This may be 0 when the number is not known.
    return std::thread::hardware_concurrency();
}

}  // namespace core
