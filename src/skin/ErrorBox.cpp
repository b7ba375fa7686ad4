// SPDX-License-Identifier: MIT
#include "skin/ErrorBox.h"

namespace skin {

// Forwards the text to the host's message box with a fixed title, button and icon.
void ShowErrorBox(host::Host& host, core::Window* owner, const std::string& text) {
    host.MessageBox(owner, text, "Error", host::MessageBoxButtons::Ok,
                    host::MessageBoxIcon::Warning);
}

}  // namespace skin
