/*
 * Redraws the edit box whenever its text is set and supplies its skin colours once the brushes are
 * made.
 */
#include "controls/CBitmapEditText.h"

void CBitmapEditText::SetText(const std::string& text) {
    widgets::Edit::SetText(text);
    Invalidate(true);
}

widgets::EditLook CBitmapEditText::OnControlColour() {
    widgets::EditLook look;
    look.text = TextColour;
    if (brushesMade_) {
        look.background = IsEnabled() ? NormalBackground.Get() : DisabledBackground.Get();
    }
    return look;
}
