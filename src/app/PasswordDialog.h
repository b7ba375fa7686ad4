// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/core/Window.h"
#include "platform/host/Host.h"

namespace app {

// Asks for the package password. One attempt: OK with exactly the expected text (letter
// case and spaces count) ends with IDOK, anything else, like Cancel, with IDCANCEL.
class PasswordDialog : public host::DialogController {
public:
    PasswordDialog(host::Host& desktop, core::Window* owner, std::string expectedPassword);

    // Shows the dialog and waits for it; IDOK or IDCANCEL.
    int DoModal();

    void OnCommand(host::Dialog& dialog, int id) override;

    std::string ExpectedPassword;

private:
    host::Host& desktop_;
    core::Window* owner_;
};

}  // namespace app
