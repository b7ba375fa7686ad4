// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace core {

class MessageTarget;

// A loop's timers, by target and id. A timer fires at most once per period:
// ticks that were missed while the thread was busy are not made up.
class TimerList {
public:
    // Starts or restarts the timer (target, id); a period below 1 ms counts as 1 ms.
    void Set(MessageTarget& target, int id, int periodMs, int64_t now);
    void Kill(const MessageTarget& target, int id);
    void KillAll(const MessageTarget& target);
    bool IsEmpty() const { return timers_.empty(); }
    // Earliest due time, or -1 when no timer runs.
    int64_t NextDue() const;
    // The earliest timer due at now, rescheduled one period after now; false when none.
    bool TakeDue(int64_t now, MessageTarget*& target, int& id);

private:
    struct Timer {
        MessageTarget* target;
        int id;
        int period;
        int64_t due;
    };
    std::vector<Timer> timers_;
};

}  // namespace core
