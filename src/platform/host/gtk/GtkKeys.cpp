// SPDX-License-Identifier: MIT
#include "platform/host/gtk/GtkKeys.h"

#include "platform/core/Messages.h"

namespace host {
namespace {

// Turns GDK key values into key codes, typed characters and a close shortcut test, with no state
// kept between calls. Codes come from a table searched first, then from the letter and digit
// ranges. Characters are worked out independently of codes, so a comma types a character yet has
// code 0.
struct KeyPair {
    guint keyval;
    int code;
};

constexpr KeyPair kKeys[] = {
    {GDK_KEY_BackSpace, core::VK_BACK},    {GDK_KEY_Tab, core::VK_TAB},
    {GDK_KEY_Return, core::VK_RETURN},     {GDK_KEY_KP_Enter, core::VK_RETURN},
    {GDK_KEY_Escape, core::VK_ESCAPE},     {GDK_KEY_space, core::VK_SPACE},
    {GDK_KEY_Page_Up, core::VK_PRIOR},     {GDK_KEY_Page_Down, core::VK_NEXT},
    {GDK_KEY_End, core::VK_END},           {GDK_KEY_Home, core::VK_HOME},
    {GDK_KEY_Left, core::VK_LEFT},         {GDK_KEY_Up, core::VK_UP},
    {GDK_KEY_Right, core::VK_RIGHT},       {GDK_KEY_Down, core::VK_DOWN},
    {GDK_KEY_Insert, core::VK_INSERT},     {GDK_KEY_Delete, core::VK_DELETE},
    {GDK_KEY_Shift_L, core::VK_SHIFT},     {GDK_KEY_Shift_R, core::VK_SHIFT},
    {GDK_KEY_Control_L, core::VK_CONTROL}, {GDK_KEY_Control_R, core::VK_CONTROL},
    {GDK_KEY_ISO_Left_Tab, core::VK_TAB},  // Tab with Shift held
};

}  // namespace

int GtkKeys::ToKeyCode(guint keyval) {
    for (const KeyPair& pair : kKeys) {
        if (pair.keyval == keyval) {
            return pair.code;
        }
    }
    // Folding case first gives a and A the same code, 0x41; keypad digits have key values outside
    // both ranges and yield 0.
    guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= GDK_KEY_A && upper <= GDK_KEY_Z) || (upper >= GDK_KEY_0 && upper <= GDK_KEY_9)) {
        return static_cast<int>(upper);
    }
    return 0;
}

char32_t GtkKeys::ToCharacter(guint keyval, guint state) {
    switch (keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return U'\r';
        case GDK_KEY_BackSpace:
            return U'\b';
        case GDK_KEY_Tab:
            return U'\t';
        case GDK_KEY_Escape:
            return U'\x1b';
        default:
            break;
    }
    // Tested after the switch, so Control+Enter still gives a carriage return while Control+C
    // gives 0.
    if ((state & GDK_CONTROL_MASK) != 0) {
        return 0;
    }
    return gdk_keyval_to_unicode(keyval);
}

bool GtkKeys::IsCloseShortcut(guint keyval, guint state) {
    // Masking drops lock bits such as Caps Lock, which would otherwise defeat the exact
    // comparison; Alt+Shift+F4 still fails it.
    guint modifiers = state & (GDK_SHIFT_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK | GDK_SUPER_MASK);
    return keyval == GDK_KEY_F4 && modifiers == GDK_MOD1_MASK;
}

}  // namespace host
