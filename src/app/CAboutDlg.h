/*
 * Shows an about box whose template is built in place, holding just a title, and returns the
 * dialog's result.
 */
#pragma once
// TEMPORARY SHIM
#include "platform/host/Host.h"
class CAboutDlg : public host::DialogController {
public:
    CAboutDlg(host::Host& d, core::Window* o) : d_(d), o_(o) {}
    int DoModal() {
        host::DialogTemplate t;
        t.title = "About Verlo";
        return d_.RunDialog(o_, t, *this);
    }
    host::Host& d_;
    core::Window* o_;
};
