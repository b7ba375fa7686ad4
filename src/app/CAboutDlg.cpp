/*
 * Runs the about box from its resource template, with itself as controller.
 */
#include "app/CAboutDlg.h"

#include "res/Resources.h"

CAboutDlg::CAboutDlg(host::Host& desktop, core::Window* owner) : desktop_(desktop), owner_(owner) {}

int CAboutDlg::DoModal() {
    return desktop_.RunDialog(owner_, res::AboutDialog(), *this);
}
