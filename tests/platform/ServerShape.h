#pragma once

#include <gtk/gtk.h>

#include "platform/gfx/Region.h"

// The bounding shape that the X server holds for a realized GTK window.
gfx::Region ServerShape(GtkWidget* widget);
// The window's X id.
unsigned long ServerWindowId(GtkWidget* widget);
