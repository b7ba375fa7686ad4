// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Colour.h"
#include "platform/gfx/Rect.h"

namespace host {

// Standard command ids and dialog results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class ControlKind { Edit, PushButton, DefaultPushButton, Static, Icon, GroupBox };

struct DialogControl {
    ControlKind kind = ControlKind::Static;
    int id = 0;      // 0 or negative for controls nobody addresses
    gfx::Rect rect;  // dialog units
    std::string text;
    bool password = false;  // edit fields: show bullets instead of the text
    std::string image{};    // icons: the picture's file bytes (PNG); empty: a stock icon
    int labelFor = 0;       // static texts: the id of the field they name, or 0
};

// A dialog described as data: title, size and controls in dialog units of an 8-point font
// (a horizontal unit is a quarter of the average character width, a vertical one an
// eighth of the character height).
struct DialogTemplate {
    std::string title;
    int width = 0;
    int height = 0;
    std::vector<DialogControl> controls;
    // The dialog's own background, under black static texts; none: the desktop's look.
    std::optional<gfx::Colour> background{};
};

}  // namespace host
