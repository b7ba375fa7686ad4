// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Messages.h"

namespace host {

enum class MessageBoxButtons { Ok, OkCancel, YesNo };
enum class MessageBoxIcon { None, Error, Warning, Information, Question };

// What the program asked the user through the host: a message box, the folder picker, a
// dialog, a popup menu or opening a file. Recorded by the headless host.
struct Question {
    enum class Kind { MessageBox, Folder, Dialog, Menu, OpenFile };
    Kind kind = Kind::MessageBox;
    core::WindowHandle owner = 0;
    std::string caption;  // message box caption, dialog or picker title
    std::string text;     // message box text
    MessageBoxButtons buttons = MessageBoxButtons::Ok;
    MessageBoxIcon icon = MessageBoxIcon::None;
    std::map<int, std::string> fields;  // dialog control texts when asked
    std::vector<std::string> items;     // menu item texts
    std::string path;                   // file to open
    std::string workingFolder;          // folder to open it in
};

}  // namespace host
