// SPDX-License-Identifier: MIT
#include "platform/core/TimerList.h"

#include <algorithm>

namespace core {

// Keeps the timers in an unsorted vector, which NextDue and TakeDue search for the smallest due
// time. Set removes the old timer first, so a target and id occur at most once.
void TimerList::Set(MessageTarget& target, int id, int periodMs, int64_t now) {
    Kill(target, id);
    int period = std::max(periodMs, 1);
    timers_.push_back({&target, id, period, now + period});
}

void TimerList::Kill(const MessageTarget& target, int id) {
    std::erase_if(timers_, [&](const Timer& t) { return t.target == &target && t.id == id; });
}

void TimerList::KillAll(const MessageTarget& target) {
    std::erase_if(timers_, [&](const Timer& t) { return t.target == &target; });
}

int64_t TimerList::NextDue() const {
    int64_t next = -1;
    for (const Timer& t : timers_) {
        if (next < 0 || t.due < next) {
            next = t.due;
        }
    }
    return next;
}

bool TimerList::TakeDue(int64_t now, MessageTarget*& target, int& id) {
    auto due = std::min_element(timers_.begin(), timers_.end(),
                                [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (due == timers_.end() || due->due > now) {
        return false;
    }
    // Counting from now, not from the old due time, drops missed ticks: a 100 ms timer due at 1000
    // but taken at 1350 is next due at 1450.
    due->due = now + due->period;
    target = due->target;
    id = due->id;
    return true;
}

}  // namespace core
