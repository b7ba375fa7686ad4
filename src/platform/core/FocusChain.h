// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

namespace core {

class Window;

// The tab stops of a top-level window: its descendants with the Tab focus policy that are
// shown and enabled, together with all their ancestors, in a stable order: parents before
// children, siblings in z-order, which is the order they were created (the order a skin
// lists its controls) unless one was brought to the top.
class FocusChain {
public:
    explicit FocusChain(Window& topLevel);

    const std::vector<Window*>& Stops() const { return stops_; }
    // The stop after current (before it when backward), wrapping around at the ends; the
    // first (last) stop when current is none of them; null when there is no stop.
    Window* Next(const Window* current, bool backward) const;

private:
    void Collect(Window& window);

    std::vector<Window*> stops_;
};

}  // namespace core
