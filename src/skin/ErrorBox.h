// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Window.h"
#include "platform/host/Host.h"

namespace skin {

// Shows `text` in a message box owned by `owner` (none: no owner), titled "Error", with
// the warning icon and an OK button, and returns when it is closed.
void ShowErrorBox(host::Host& host, core::Window* owner, const std::string& text);

}  // namespace skin
