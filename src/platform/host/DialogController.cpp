// SPDX-License-Identifier: MIT
#include "platform/host/DialogController.h"

#include "platform/host/DialogTemplate.h"

namespace host {

// Supplies default reactions, so a controller overrides only what it needs; other command ids do
// nothing.
void DialogController::OnInit(Dialog&) {}

void DialogController::OnCommand(Dialog& dialog, int id) {
    if (id == IDOK || id == IDCANCEL) {
        dialog.End(id);
    }
}

}  // namespace host
