#pragma once

#include <string>

#include "controls/CBitmapSlider.h"
#include "skin/SkinEntries.h"

// A skin slider: its track cut from the skin's main image, its thumb pictures loaded from
// their own files, its name and index, and its reports to the skinned dialog: code
// kDragCode with the position for every movement between a press and its release, and
// kReleaseCode once at the release.
class CSkinSlider : public CBitmapSlider {
public:
    static constexpr int kDragCode = 4;
    static constexpr int kReleaseCode = 8;

    // Raises SkinError when a thumb picture cannot be loaded.
    void SetSkin(const SkinRect& rect, const BitmapSlot& main, const std::string& thumbPath,
                 const std::string& thumbPressedPath);

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    bool IsDragging() const { return dragging_; }

    void OnLButtonDown(unsigned keys, gfx::Point p) override;
    void OnLButtonUp(unsigned keys, gfx::Point p) override;
    void OnMouseMove(unsigned keys, gfx::Point p) override;

private:
    std::string name_;
    int index_ = 0;
    bool dragging_ = false;
};
