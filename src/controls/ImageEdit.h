// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/widgets/Edit.h"
#include "skin/BitmapSlot.h"

namespace controls {

// An edit field over the window image: behind its text lies the piece of the normal
// image while it is enabled and the piece of the disabled image while it is disabled;
// its text has no background of its own and is drawn in TextColour.
class ImageEdit : public widgets::Edit {
public:
    using widgets::Edit::Edit;

    // Sets the text and repaints.
    void SetText(const std::string& text);
    // From now on the backgrounds are painted behind the text.
    void MakeBrushes() { brushesMade_ = true; }

    gfx::Colour TextColour = 0;
    skin::BitmapSlot NormalBackground;
    skin::BitmapSlot DisabledBackground;

protected:
    widgets::EditLook OnControlColour() override;

private:
    bool brushesMade_ = false;
};

}  // namespace controls
