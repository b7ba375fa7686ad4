// SPDX-License-Identifier: MIT
#pragma once

#include "controls/SkinReports.h"
#include "platform/core/Window.h"
#include "platform/host/Host.h"

namespace controls {

// The desktop a window lives on; null when its window thread runs on something else
// than a host, or the window does not exist.
host::Host* HostOf(const core::Window& window);
// The skinned dialog a control reports to: its parent window, when that is one.
SkinReports* ReportsOf(const core::Window& control);

}  // namespace controls
