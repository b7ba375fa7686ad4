// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "platform/widgets/ListItemChange.h"

namespace controls {

// What a skin control reports to the skinned dialog it sits on. A control knows only its
// own index within its kind; the dialog turns that into the control's name and calls the
// named handlers its subclass overrides.
class SkinReports {
public:
    virtual ~SkinReports() = default;

    // The pointer moved over a control (its name) or over the bare background ("").
    virtual void OnSkinMouseMove(std::string name, int x, int y) = 0;
    virtual void OnSkinButtonClick(int index) = 0;
    virtual void OnSkinTextClick(int index) = 0;
    // Codes: 4 while the mouse button is held and the pointer moves, 8 at its release.
    virtual void OnSkinSliderChange(int index, int code, int position) = 0;
    virtual void OnSkinScrollerChange(int index, int code, int position) = 0;
    virtual void OnSkinProgressClick(int index) = 0;
    virtual void OnSkinListItemChanged(int index, const widgets::ListItemChange& change) = 0;
};

}  // namespace controls
