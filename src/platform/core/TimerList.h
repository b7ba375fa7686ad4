#pragma once

#include <cstdint>
#include <vector>

namespace core {

class Window;

// The window thread's timers, by window and id. A timer fires at most once per period:
// ticks that were missed while the thread was busy are not made up.
class TimerList {
public:
    // Starts or restarts the timer (window, id); a period below 1 ms counts as 1 ms.
    void Set(Window& window, int id, int periodMs, int64_t now);
    void Kill(const Window& window, int id);
    void KillAll(const Window& window);
    // Earliest due time, or -1 when no timer runs.
    int64_t NextDue() const;
    // The earliest timer due at now, rescheduled one period after now; false when none.
    bool TakeDue(int64_t now, Window*& window, int& id);

private:
    struct Timer {
        Window* window;
        int id;
        int period;
        int64_t due;
    };
    std::vector<Timer> timers_;
};

}  // namespace core
