// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

#include "platform/core/Window.h"
#include "platform/host/gtk/AccessibleTree.h"

namespace host {

// The drawing area that shows a top-level window's back buffer. Its accessible object is
// a panel whose children are the ATK objects of the top-level's child windows, from the
// tree it is given, so that the skinned controls appear to assistive technology as the
// children of the window's frame. The panel is busy while the top-level window is.
class AccessibleArea {
public:
    static GtkWidget* New();
    // The top-level window and the tree of its objects (null: none, no children).
    static void Attach(GtkWidget* area, core::Window* topLevel, AccessibleTree* tree);
    // The top-level window's states changed: a change of its busy state is announced.
    static void StatesChanged(GtkWidget* area);
};

}  // namespace host
