// SPDX-License-Identifier: MIT
#pragma once

#include <atk/atk.h>

#include <map>

#include "platform/core/AccessibleChange.h"
#include "platform/core/Window.h"

namespace host {

// The ATK objects of the windows below one top-level window, made when assistive
// technology first asks for them and kept (one reference each) until the tree goes,
// which detaches them: objects still held elsewhere then answer as defunct.
class AccessibleTree {
public:
    AccessibleTree() = default;
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    // The window's object (borrowed), made with parent as its accessible parent when new;
    // its type follows the window's role.
    AtkObject* NodeFor(const core::Window& window, AtkObject* parent);
    // Tells assistive technology of the change, when the window has an object.
    void Changed(const core::Window& window, core::AccessibleChange change);

private:
    static GType TypeFor(core::AccessibleRole role);

    std::map<core::WindowHandle, AtkObject*> nodes_;
};

}  // namespace host
