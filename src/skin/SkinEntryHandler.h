// SPDX-License-Identifier: MIT
#pragma once

#include "skin/SkinEntries.h"

namespace skin {

// Receives the entries of the skin's control sections, one call per entry in key order,
// each before the next entry is read. A handler may raise SkinError to end the load.
// Kinds a handler does not override are dropped.
class SkinEntryHandler {
public:
    virtual ~SkinEntryHandler() = default;

    virtual void OnButtonEntry(const ButtonEntry&) {}
    virtual void OnTextEntry(const TextEntry&) {}
    virtual void OnEditEntry(const EditEntry&) {}
    virtual void OnProgressEntry(const ProgressEntry&) {}
    virtual void OnSliderEntry(const SliderEntry&) {}
    virtual void OnScrollerEntry(const ScrollerEntry&) {}
    virtual void OnListViewEntry(const ListViewEntry&) {}
};

}  // namespace skin
