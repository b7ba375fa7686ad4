// SPDX-License-Identifier: MIT
#include "controls/ImageEdit.h"

namespace controls {

void ImageEdit::SetText(const std::string& text) {
    widgets::Edit::SetText(text);
    Invalidate(true);
}

// Until MakeBrushes is called the look carries only the text colour, even when both pictures are
// present.
widgets::EditLook ImageEdit::OnControlColour() {
    widgets::EditLook look;
    look.text = TextColour;
    if (brushesMade_) {
        look.background = IsEnabled() ? NormalBackground.Get() : DisabledBackground.Get();
    }
    return look;
}

}  // namespace controls
