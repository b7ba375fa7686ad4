// SPDX-License-Identifier: MIT
#pragma once

#include "platform/core/Window.h"
#include "platform/host/Host.h"

namespace app {

// The about box: the application icon and the product line on a light blue background.
// OK or Escape closes it.
class AboutDialog : public host::DialogController {
public:
    AboutDialog(host::Host& desktop, core::Window* owner);

    // Shows the box and waits until it is closed; IDOK or IDCANCEL (Escape).
    int DoModal();

private:
    host::Host& desktop_;
    core::Window* owner_;
};

}  // namespace app
