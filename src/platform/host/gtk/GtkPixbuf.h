// SPDX-License-Identifier: MIT
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

namespace host {

// Pictures from file bytes for GTK widgets and windows.
class GtkPixbuf {
public:
    // The decoded picture (the caller owns the reference), or null when the bytes are
    // empty or no format GdkPixbuf knows.
    static GdkPixbuf* FromBytes(const std::string& bytes);
};

}  // namespace host
