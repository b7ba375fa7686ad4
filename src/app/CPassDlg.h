/*
 * Asks for a password in a dialog built in place and compares the entry with the expected one.
 * DoModal returns IDOK only for an exact match; a wrong entry gives IDCANCEL, as cancelling does.
 */
#pragma once
// TEMPORARY SHIM
#include "platform/host/Host.h"
#include "res/Resources.h"
class CPassDlg : public host::DialogController {
public:
    CPassDlg(host::Host& d, core::Window* o, std::string e)
        : d_(d), o_(o), ExpectedPassword(std::move(e)) {}
    int DoModal() {
        host::DialogTemplate t;
        t.title = "Enter Package Password";
        // OnCommand reads the entry back by this same id, so both must change together.
        t.controls.push_back({host::ControlKind::Edit, 1010, {}, "", true});
        return d_.RunDialog(o_, t, *this);
    }
    void OnCommand(host::Dialog& dialog, int id) override {
        if (id == host::IDOK)
            dialog.End(dialog.GetText(1010) == ExpectedPassword ? host::IDOK : host::IDCANCEL);
        else if (id == host::IDCANCEL)
            dialog.End(id);
    }
    host::Host& d_;
    core::Window* o_;
    std::string ExpectedPassword;
};
