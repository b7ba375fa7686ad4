#pragma once

#include <string>

#include "controls/CBitmapProgress.h"
#include "skin/SkinEntries.h"

// A skin progress bar: the empty bar cut from the skin's main image, the full bar from
// its down image, and its name and index.
class CSkinProgress : public CBitmapProgress {
public:
    void SetSkin(const SkinRect& rect, const BitmapSlot& main, const BitmapSlot& down);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

private:
    std::string name_;
    int index_ = 0;
};
