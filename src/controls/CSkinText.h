#pragma once

#include <string>

#include "controls/CScrollText.h"
#include "skin/SkinEntries.h"

// A skin label: its background cut from the skin's main image, its name and index, and
// its reports to the skinned dialog. Its look never changes with the pointer.
class CSkinText : public CScrollText {
public:
    void SetSkin(const SkinRect& rect, const BitmapSlot& main);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    // The label keeps the capture from the press, so a release anywhere reports a click.
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;

private:
    std::string name_;
    int index_ = 0;
};
