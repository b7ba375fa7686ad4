// SPDX-License-Identifier: MIT
#include "platform/host/gtk/AccessibleTree.h"

#include "platform/host/gtk/TableAccessible.h"
#include "platform/host/gtk/TextAccessible.h"
#include "platform/host/gtk/ValueAccessible.h"
#include "platform/host/gtk/WindowAccessible.h"

namespace host {

// Keeps one ATK object per window handle, made on the first NodeFor and dropped with the tree. The
// window's role picks the GObject type at that moment, and Changed passes news on to objects that
// exist without making new ones.
AccessibleTree::~AccessibleTree() {
    for (auto& [handle, node] : nodes_) {
        // Detach comes before the unref, since another holder may keep the object alive after this
        // reference has gone.
        WindowAccessible::Detach(node);
        g_object_unref(node);
    }
}

AtkObject* AccessibleTree::NodeFor(const core::Window& window, AtkObject* parent) {
    // An unknown handle gets a null entry here, and the reference lets the new object be stored
    // straight into it.
    AtkObject*& node = nodes_[window.Handle()];
    if (node == nullptr) {
        node = WindowAccessible::New(TypeFor(window.Accessible().role), window, *this, parent);
    }
    return node;
}

void AccessibleTree::Changed(const core::Window& window, core::AccessibleChange change) {
    auto it = nodes_.find(window.Handle());
    if (it != nodes_.end()) {
        WindowAccessible::Changed(it->second, change);
    }
}

GType AccessibleTree::TypeFor(core::AccessibleRole role) {
    switch (role) {
        case core::AccessibleRole::Label:
        case core::AccessibleRole::Text:
            return TextAccessible::Type();
        case core::AccessibleRole::ProgressBar:
        case core::AccessibleRole::ScrollBar:
        case core::AccessibleRole::Slider:
            return ValueAccessible::Type();
        case core::AccessibleRole::Table:
            return TableAccessible::Type();
        default:
            break;
    }
    return WindowAccessible::Type();
}

}  // namespace host
