// SPDX-License-Identifier: MIT
#pragma once

#include "platform/host/gtk/WindowAccessible.h"

namespace host {

// The ATK object of a label or a text field: a window object that also reads out its
// text (AtkText: the whole of it, a character, word or line at an offset, the caret) and
// announces each change of it as the characters removed and inserted, and each move of
// the caret.
struct VerloTextAccessible {
    VerloWindowAccessible parent;
    gchar* text;  // as last announced
    gint caret;   // as last announced
};

struct VerloTextAccessibleClass {
    VerloWindowAccessibleClass parent_class;
};

class TextAccessible {
public:
    static GType Type();
};

}  // namespace host
