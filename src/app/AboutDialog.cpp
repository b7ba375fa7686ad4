// SPDX-License-Identifier: MIT
#include "app/AboutDialog.h"

#include "res/Resources.h"

namespace app {

AboutDialog::AboutDialog(host::Host& desktop, core::Window* owner)
    : desktop_(desktop), owner_(owner) {}

int AboutDialog::DoModal() {
    // The object passes itself as the controller, so it must live until RunDialog returns.
    return desktop_.RunDialog(owner_, res::AboutDialog(), *this);
}

}  // namespace app
