// SPDX-License-Identifier: MIT
#pragma once

#include "platform/host/Dialog.h"

namespace host {

// The code behind a dialog template. Commands come from push buttons (their ids), from
// Enter (the default button's id, IDOK when there is none) and from Escape (IDCANCEL).
class DialogController {
public:
    virtual ~DialogController() = default;
    virtual void OnInit(Dialog& dialog);
    // By default IDOK and IDCANCEL end the dialog with that result.
    virtual void OnCommand(Dialog& dialog, int id);
};

}  // namespace host
