// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "skin/SkinEntryHandler.h"
#include "skin/SkinFile.h"

namespace skin {

// Readers of the skin file's sections. Every reader raises SkinError at the first
// missing key.
//
// A control section's entries are the keys "1" to "N", N being the number of keys the
// section lists whatever their names; each must be present and not empty. Entries are
// handed to the handler in key order, each before the next one is read. An absent or
// empty section gives no entries.

// The [SCREEN] section: the five whole-window images, as written in the file.
struct ScreenFiles {
    std::string Main;
    std::string Mask;
    std::string Over;
    std::string Down;
    std::string Disabled;
};

// Reads "Main", "Mask", "Over", "Down" and "Disabled", in that order.
ScreenFiles ReadScreen(const SkinFile& file);

void ReadButtons(const SkinFile& file, SkinEntryHandler& handler);
void ReadTexts(const SkinFile& file, SkinEntryHandler& handler);
void ReadEditTexts(const SkinFile& file, SkinEntryHandler& handler);
void ReadProgressBars(const SkinFile& file, SkinEntryHandler& handler);
void ReadSliders(const SkinFile& file, SkinEntryHandler& handler);
void ReadScrollers(const SkinFile& file, SkinEntryHandler& handler);
// A list view entry may ask for at most MaxListColumns columns; more raise SkinError
// (the columns an entry leaves out repeat its last field, so a huge count would only
// exhaust memory).
inline constexpr std::int32_t MaxListColumns = 1024;
void ReadListViews(const SkinFile& file, SkinEntryHandler& handler);

// The seven control sections in the order their controls are made: buttons, texts,
// edit fields, progress bars, sliders, scroll bars, list views (scroll bars come before
// the list views that name them).
void ReadControlSections(const SkinFile& file, SkinEntryHandler& handler);

}  // namespace skin
