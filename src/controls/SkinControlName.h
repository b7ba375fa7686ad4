// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "skin/SkinEntries.h"

namespace controls {

// The name that a skin gives a control and the control's position in its section: the
// dialog finds controls by name and they report to it by position.
class SkinControlName {
public:
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    // Takes both from the control's skin entry.
    void NameAfter(const skin::SkinEntry& entry) {
        name_ = entry.Name;
        index_ = entry.Index;
    }

private:
    std::string name_;
    int index_ = 0;
};

}  // namespace controls
