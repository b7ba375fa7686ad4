// SPDX-License-Identifier: MIT
#include "platform/core/AccessibleNode.h"

#include "platform/core/Window.h"

namespace core {

// Copies a window and its descendants into plain values by recursion, and searches such a copy
// depth first; later changes to the windows don't reach it.
AccessibleNode AccessibleNode::Of(const Window& window) {
    AccessibleNode node;
    node.info = window.Accessible();
    node.handle = window.Handle();
    // Each window gives its own offset in the top-level, so nothing is summed along the recursion.
    gfx::Point origin = window.OffsetInTopLevel();
    node.rect = window.ClientRect().Offset(origin.x, origin.y);
    for (const Window* child : window.Children()) {
        node.children.push_back(Of(*child));
    }
    return node;
}

const AccessibleNode* AccessibleNode::Find(AccessibleRole role, const std::string& name) const {
    if (info.role == role && info.name == name) {
        return this;
    }
    for (const AccessibleNode& child : children) {
        if (const AccessibleNode* found = child.Find(role, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace core
