// SPDX-License-Identifier: MIT
#pragma once

#include <atk/atk.h>

#include "platform/core/AccessibleChange.h"
#include "platform/core/AccessibleInfo.h"
#include "platform/core/Window.h"

namespace host {

class AccessibleTree;

// The ATK object of one window of the tree: its role, name, description, states,
// attributes (a live window is a polite live region, and a notification to the reader)
// and children from the window's accessibility hook, its extents and focus
// (AtkComponent) and its actions (AtkAction), which run from the GTK main loop as a click
// would, never inside the assistive technology's call. It holds the window's handle, not
// the window: once the window is gone it is defunct. The tree that made it hands out its
// children; detached from the tree it has none.
struct VerloWindowAccessible {
    AtkObject parent;
    core::WindowHandle handle;
    AccessibleTree* tree;
    core::AccessibleStates states;  // as last announced
    gchar* name;
    gchar* description;
};

struct VerloWindowAccessibleClass {
    AtkObjectClass parent_class;
    // Tells assistive technology what changed; subclasses add their own signals.
    void (*changed)(AtkObject* object, core::AccessibleChange change);
    // Lets go of what the object holds besides its window; subclasses add their own.
    void (*detach)(AtkObject* object);
};

class WindowAccessible {
public:
    static GType Type();
    // A new object of type (this type or one derived from it) for the window, whose
    // accessible parent is parent. The caller owns the reference.
    static AtkObject* New(GType type, const core::Window& window, AccessibleTree& tree,
                          AtkObject* parent);
    // The window, while it exists on this thread, or null.
    static core::Window* WindowOf(AtkObject* object);
    // What the window tells; a defunct object's info is empty.
    static core::AccessibleInfo InfoOf(AtkObject* object);
    // Tells assistive technology of the change, through the object's class.
    static void Changed(AtkObject* object, core::AccessibleChange change);
    // Cuts the object from its tree and window, as when the top-level goes.
    static void Detach(AtkObject* object);
    // Runs the command on the window from the main loop, unless the window is gone by then.
    static void PerformLater(core::WindowHandle handle, const core::AccessibleCommand& command);
    // The ATK role of a role of ours.
    static AtkRole RoleOf(core::AccessibleRole role);
    // A copy of text kept in *slot (freed when replaced), for ATK getters that return
    // strings they keep.
    static const gchar* Keep(gchar*& slot, const std::string& text);
};

}  // namespace host
