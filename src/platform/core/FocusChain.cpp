// SPDX-License-Identifier: MIT
#include "platform/core/FocusChain.h"

#include <algorithm>

#include "platform/core/Window.h"

namespace core {

// Flattens a window tree into a list of tab stops once, at construction, and then steps through
// that list by index. Collection starts at the children, so the top-level itself is no stop.
FocusChain::FocusChain(Window& topLevel) {
    for (Window* child : topLevel.Children()) {
        Collect(*child);
    }
}

void FocusChain::Collect(Window& window) {
    // Returning here skips the whole subtree, not just this window.
    if (!window.IsVisible() || !window.IsEnabled()) {
        return;
    }
    if (window.GetFocusPolicy() == FocusPolicy::Tab) {
        stops_.push_back(&window);
    }
    for (Window* child : window.Children()) {
        Collect(*child);
    }
}

Window* FocusChain::Next(const Window* current, bool backward) const {
    if (stops_.empty()) {
        return nullptr;
    }
    auto at = std::find(stops_.begin(), stops_.end(), current);
    if (at == stops_.end()) {
        return backward ? stops_.back() : stops_.front();
    }
    auto index = static_cast<size_t>(at - stops_.begin());
    size_t count = stops_.size();
    // Adding count first keeps the unsigned index from going below zero: with 3 stops, backward
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    return stops_[backward ? (index + count - 1) % count : (index + 1) % count];
}

}  // namespace core
