// SPDX-License-Identifier: MIT
#include "controls/ControlParent.h"

#include "platform/core/UiThread.h"

namespace controls {

// Ui() is asked only once the window is known to exist.
host::Host* HostOf(const core::Window& window) {
    return window.IsCreated() ? dynamic_cast<host::Host*>(&window.Ui()->Desktop()) : nullptr;
}

SkinReports* ReportsOf(const core::Window& control) {
    // Without a parent the cast receives null and returns null.
    return dynamic_cast<SkinReports*>(control.Parent());
}

}  // namespace controls
