// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/AccessibleInfo.h"
#include "platform/core/MessageTarget.h"
#include "platform/gfx/Rect.h"

namespace core {

class Window;

// A window as assistive technology sees it, with its children in z-order: a copy taken
// at one moment, for hosts and tests to read.
struct AccessibleNode {
    AccessibleInfo info;
    WindowHandle handle = 0;
    gfx::Rect rect;  // in the top-level window's client coordinates
    std::vector<AccessibleNode> children;

    static AccessibleNode Of(const Window& window);
    // The first node, this one or a descendant depth first, with the role and name; null
    // when there is none.
    const AccessibleNode* Find(AccessibleRole role, const std::string& name) const;
};

}  // namespace core
