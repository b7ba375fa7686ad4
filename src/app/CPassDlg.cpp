/*
 * Asks for a password and compares it with the one given at construction. The dialog calls
 * OnCommand while DoModal waits for the result.
 */
#include "app/CPassDlg.h"

#include "res/Resources.h"

CPassDlg::CPassDlg(host::Host& desktop, core::Window* owner, std::string expectedPassword)
    : ExpectedPassword(std::move(expectedPassword)), desktop_(desktop), owner_(owner) {}

int CPassDlg::DoModal() {
    return desktop_.RunDialog(owner_, res::PasswordDialog(), *this);
}

void CPassDlg::OnCommand(host::Dialog& dialog, int id) {
    if (id == host::IDOK) {
        // The comparison is exact, including case, and a mismatch ends the dialog just as Cancel
        // does.
        bool match = dialog.GetText(res::kPasswordEdit) == ExpectedPassword;
        dialog.End(match ? host::IDOK : host::IDCANCEL);
    } else if (id == host::IDCANCEL) {
        dialog.End(host::IDCANCEL);
    }
}
