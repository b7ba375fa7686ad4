// SPDX-License-Identifier: MIT
#pragma once

#include "platform/host/gtk/WindowAccessible.h"

namespace host {

// The ATK object of a label or a text field: a window object that also reads out its
// text (AtkText) and announces each change of it as the text removed and the text
// inserted.
struct VerloTextAccessible {
    VerloWindowAccessible parent;
    gchar* text;  // as last announced
};

struct VerloTextAccessibleClass {
    VerloWindowAccessibleClass parent_class;
};

class TextAccessible {
public:
    static GType Type();
};

}  // namespace host
