// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/host/DialogTemplate.h"
#include "platform/host/Host.h"

// The application's resources: its window and dialog templates, the context menu and the
// application icon.
namespace res {

// The password dialog's edit field.
constexpr int kPasswordEdit = 1010;
// Commands of the context menu.
constexpr int kCommandAbout = 16;
constexpr int kCommandExit = 32771;

// The download window: no title, no controls; the skin gives it size, shape and controls.
host::DialogTemplate DownloadWindow();
// "Enter Package Password": a masked edit field, OK (default) and Cancel.
host::DialogTemplate PasswordDialog();
// "About Verlo": the application icon and the product line in a group box, and OK.
host::DialogTemplate AboutDialog();

// One popup of a menu bar: its title and its items.
struct MenuPopup {
    std::string title;
    std::vector<host::MenuItem> items;
};

// The download window's context menu: "File" with "Exit" and "Help" with "About Verlo".
std::vector<MenuPopup> ContextMenu();

// The application icon's file bytes (a 48 x 48 PNG), compiled into the program.
const std::string& AppIconPng();

}  // namespace res
