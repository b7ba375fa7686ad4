// SPDX-License-Identifier: MIT
#include "skin/SkinImageFiles.h"

#include <unordered_set>

#include "skin/SkinSections.h"

namespace skin {

namespace {

// Gathers image names by acting as the handler while the control sections are read; entry kinds
// without thumbs fall to the base's empty methods. The screen images are added first, which fixes
// their place in the order. The set drops repeats by exact spelling, so "A.bmp" and "a.bmp" both
// stay, and the vector keeps first-seen order.
class ImageCollector : public SkinEntryHandler {
public:
    void Add(const std::string& name) {
        if (seen_.insert(name).second) {
            names_.push_back(name);
        }
    }
    void OnSliderEntry(const SliderEntry& entry) override { AddThumbs(entry); }
    void OnScrollerEntry(const ScrollerEntry& entry) override { AddThumbs(entry); }

    std::vector<std::string> Take() { return std::move(names_); }

private:
    void AddThumbs(const ThumbEntry& entry) {
        Add(entry.Thumb);
        Add(entry.ThumbPressed);
    }

    std::vector<std::string> names_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

std::vector<std::string> SkinImageFiles(const SkinFile& file) {
    ImageCollector collector;
    ScreenFiles screen = ReadScreen(file);
    for (const std::string* name :
         {&screen.Main, &screen.Mask, &screen.Over, &screen.Down, &screen.Disabled}) {
        collector.Add(*name);
    }
    ReadControlSections(file, collector);
    return collector.Take();
}

}  // namespace skin
