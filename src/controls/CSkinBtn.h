#pragma once

#include <string>

#include "controls/CBitmapBtn.h"
#include "skin/SkinEntries.h"

// A skin button: its faces cut from the skin's images at its rectangle, its name and
// index, and its reports to the skinned dialog (clicks with the index, pointer movement
// with the name).
class CSkinBtn : public CBitmapBtn {
public:
    // Cuts the rectangle out of the four whole-window images into the normal, over, down
    // and disabled faces.
    void SetSkin(const SkinRect& rect, const BitmapSlot& main, const BitmapSlot& over,
                 const BitmapSlot& down, const BitmapSlot& disabled);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;

private:
    std::string name_;
    int index_ = 0;
};
