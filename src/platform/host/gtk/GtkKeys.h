// SPDX-License-Identifier: MIT
#pragma once

#include <gdk/gdk.h>

namespace host {

// Translation of GDK key values into the window tree's key codes and characters.
class GtkKeys {
public:
    // The VK_* code (or upper-case letter or digit) of a key; 0 for keys without one.
    static int ToKeyCode(guint keyval);
    // The character a key types, control characters for Enter, Backspace, Tab and Escape
    // included; 0 when it types none (also while Control is held).
    static char32_t ToCharacter(guint keyval, guint state);
    // Alt+F4, the desktop's key for closing the active window.
    static bool IsCloseShortcut(guint keyval, guint state);
};

}  // namespace host
