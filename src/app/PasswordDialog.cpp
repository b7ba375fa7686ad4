// SPDX-License-Identifier: MIT
#include "app/PasswordDialog.h"

#include "res/Resources.h"

namespace app {

// DoModal passes this object to the desktop as the dialog's controller, and the code OnCommand
// gives to End is meant as the answer the caller of DoModal gets.
PasswordDialog::PasswordDialog(host::Host& desktop, core::Window* owner,
                               std::string expectedPassword)
    : ExpectedPassword(std::move(expectedPassword)), desktop_(desktop), owner_(owner) {}

int PasswordDialog::DoModal() {
    return desktop_.RunDialog(owner_, res::PasswordDialog(), *this);
}

void PasswordDialog::OnCommand(host::Dialog& dialog, int id) {
    if (id == host::IDOK) {
        bool match = dialog.GetText(res::kPasswordEdit) == ExpectedPassword;
        // A wrong text ends the dialog like Cancel, so the caller cannot tell them apart.
        dialog.End(match ? host::IDOK : host::IDCANCEL);
    } else if (id == host::IDCANCEL) {
        dialog.End(host::IDCANCEL);
    }
}

}  // namespace app
