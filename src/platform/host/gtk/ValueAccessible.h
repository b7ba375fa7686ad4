// SPDX-License-Identifier: MIT
#pragma once

#include "platform/host/gtk/WindowAccessible.h"

namespace host {

// The ATK object of a progress bar: a window object that also tells its value and range
// (AtkValue) and announces each change of the value.
struct VerloValueAccessible {
    VerloWindowAccessible parent;
};

struct VerloValueAccessibleClass {
    VerloWindowAccessibleClass parent_class;
};

class ValueAccessible {
public:
    static GType Type();
};

}  // namespace host
