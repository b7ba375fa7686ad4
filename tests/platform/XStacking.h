// SPDX-License-Identifier: MIT
#pragma once

#include <gtk/gtk.h>

// Whether the X window of `upper` is above that of `lower` in the X server's stacking
// order (both realized top-level windows). Kept apart: Xlib's macros clash with our names.
bool StacksAbove(GtkWidget* upper, GtkWidget* lower);
