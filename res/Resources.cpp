// SPDX-License-Identifier: MIT
#include "res/Resources.h"

#include <cstddef>

namespace res {

// The icon's bytes, generated from verlo-icon.png at build time.
extern const unsigned char kAppIconPng[];
// The size is exported next to the array because PNG data contains zero bytes, so its length can't
// be found by scanning for a terminator.
extern const std::size_t kAppIconPngSize;

namespace {

using host::ControlKind;

constexpr gfx::Colour kAboutBackground = gfx::Rgb(153, 204, 255);

// Sets only title and size; background and controls keep their defaults until the caller fills
// them in.
host::DialogTemplate Template(const std::string& title, int width, int height) {
    host::DialogTemplate dialog;
    dialog.title = title;
    dialog.width = width;
    dialog.height = height;
    return dialog;
}

// A control at x, y with the given size, all in dialog units.
host::DialogControl Control(ControlKind kind, int id, int x, int y, int width, int height,
                            const std::string& text) {
    host::DialogControl control;
    control.kind = kind;
    control.id = id;
    control.rect = gfx::Rect::FromSize(x, y, width, height);
    control.text = text;
    return control;
}

}  // namespace

host::DialogTemplate DownloadWindow() {
    return Template("", 423, 242);
}

// The controls line up on the dialog's margins: the edit field ends at 50 + 130 = 180 and Cancel
// at 130 + 50 = 180, which leaves 7 units of the 187 on the right, as on the left.
host::DialogTemplate PasswordDialog() {
    host::DialogTemplate dialog = Template("Enter Package Password", 187, 62);
    host::DialogControl label = Control(ControlKind::Static, 0, 7, 10, 40, 10, "Password:");
    // Ties the label to the field by id, so this must stay the same id that the edit control below
    // is created with.
    label.labelFor = kPasswordEdit;
    host::DialogControl edit = Control(ControlKind::Edit, kPasswordEdit, 50, 7, 130, 15, "");
    edit.password = true;
    dialog.controls = {
        label,
        edit,
        Control(ControlKind::DefaultPushButton, host::IDOK, 7, 32, 50, 14, "OK"),
        Control(ControlKind::PushButton, host::IDCANCEL, 130, 31, 50, 14, "Cancel"),
    };
    return dialog;
}

host::DialogTemplate AboutDialog() {
    host::DialogTemplate dialog = Template("About Verlo", 283, 125);
    dialog.background = kAboutBackground;
    // Icon and product line both sit inside the group box, which spans 7 to 276 across and 7 to 39
    // down; the icon covers 10 to 30 and 14 to 34.
    host::DialogControl icon = Control(ControlKind::Icon, 0, 10, 14, 20, 20, "");
    icon.image = AppIconPng();
    dialog.controls = {
        icon,
        Control(ControlKind::GroupBox, 0, 7, 7, 269, 32, ""),
        Control(ControlKind::Static, 0, 40, 14, 228, 20, "Verlo Version 1.0"),
        Control(ControlKind::DefaultPushButton, host::IDOK, 222, 98, 50, 16, "OK"),
    };
    return dialog;
}

std::vector<MenuPopup> ContextMenu() {
    return {
        {"File", {{"Exit", kCommandExit}}},
        {"Help", {{"About Verlo", kCommandAbout}}},
    };
}

const std::string& AppIconPng() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The explicit length matters: without it the copy would stop at the first zero byte.
    static const std::string bytes(reinterpret_cast<const char*>(kAppIconPng), kAppIconPngSize);
    return bytes;
}

}  // namespace res
