// SPDX-License-Identifier: MIT
#include "skin/SkinSections.h"

#include <vector>

#include "skin/FieldCursor.h"
#include "skin/SkinError.h"
#include "skin/SkinText.h"

namespace skin {

namespace {

// Calls `parse(cursor, entryIndex, key)` for the keys "1" to "N" of a section.
template <typename Parse>
void ForEachEntry(const SkinFile& file, const std::string& section, Parse parse) {
    // The count of keys alone sets the range: a section with the keys "1", "2" and "x" is read as
    // "1", "2" and "3", and the missing "3" ends the reading with SkinError.
    std::vector<std::string> keys;
    file.ListKeys(section, keys);
    for (std::size_t number = 1; number <= keys.size(); ++number) {
        std::string key = std::to_string(number);
        // A fresh cursor for each entry, so fields left over in one value cannot leak into the
        // next. The index handed on counts from 0, so key "1" gives index 0.
        FieldCursor cursor(file.ReadValue(section, key));
        parse(cursor, static_cast<std::int32_t>(number - 1), key);
    }
}

// Has to be the first read of an entry: the fields are taken by position, and name and rectangle
// lead every layout read here.
void ReadHead(FieldCursor& cursor, std::int32_t index, SkinEntry& entry) {
    entry.Index = index;
    entry.Name = cursor.NextField();
    entry.Rect = cursor.NextRect();
}

// Face, bold and italic; the height comes where each kind's layout puts it.
void ReadFontStyle(FieldCursor& cursor, SkinFontFields& font) {
    font.FontFace = cursor.NextField();
    // The two flags fall back in opposite directions: bold needs a 'T', while italic is on for
    // anything but 'F'. An 'X' in both places gives an italic font that is not bold.
    font.Bold = cursor.NextWordUpper() == 'T';
    font.Italic = cursor.NextWordUpper() != 'F';
}

// An unknown letter gives no value instead of a default, so that each caller can decide: ReadTexts
// stores the empty result, ReadEditTexts turns it into Left.
std::optional<SkinAlign> AlignFromWord(char word) {
    switch (word) {
        case 'L':
            return SkinAlign::Left;
        case 'C':
            return SkinAlign::Centre;
        case 'R':
            return SkinAlign::Right;
        default:
            return std::nullopt;
    }
}

// Takes exactly three fields from the cursor, which ReadListViews relies on to find the fields
// behind the columns.
ListColumn ReadColumn(FieldCursor& cursor) {
    ListColumn column;
    column.Heading = cursor.NextField();
    column.Width = cursor.NextNumber();
    char align = cursor.NextWordUpper();
    // Any letter but 'L' and 'R' centres the column, unlike the Left fallback of edit fields.
    column.Align =
        align == 'L' ? SkinAlign::Left : (align == 'R' ? SkinAlign::Right : SkinAlign::Centre);
    return column;
}

// Sliders and scroll bars share one layout, so a change to the order of reads here alters both
// sections. Entry must be usable as a SkinEntry for ReadHead and have the four thumb and position
// members set below.
template <typename Entry>
Entry ReadThumbEntry(FieldCursor& cursor, std::int32_t index) {
    Entry entry;
    ReadHead(cursor, index, entry);
    entry.Thumb = cursor.NextField();
    entry.ThumbPressed = cursor.NextField();
    entry.Horizontal = cursor.NextWordUpper() == 'H';
    entry.Position = cursor.NextNumber();
    cursor.NextField();
    return entry;
}

}  // namespace

// These values are looked up by name and kept whole, without a FieldCursor. A missing key leaves
// through SkinError, so no half-filled result is returned.
ScreenFiles ReadScreen(const SkinFile& file) {
    const std::string section = "Screen";
    ScreenFiles screen;
    screen.Main = file.ReadValue(section, "Main");
    screen.Mask = file.ReadValue(section, "Mask");
    screen.Over = file.ReadValue(section, "Over");
    screen.Down = file.ReadValue(section, "Down");
    screen.Disabled = file.ReadValue(section, "Disabled");
    return screen;
}

void ReadButtons(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "BUTTONS", [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
        ButtonEntry entry;
        ReadHead(cursor, index, entry);
        // Read with NextWord, while the font flags use NextWordUpper; exchanging the two can
        // change which entries count as toggles.
        entry.Toggle = cursor.NextWord() == 'T';
        entry.ToolTip = cursor.NextField();
        handler.OnButtonEntry(entry);
    });
}

void ReadTexts(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "TEXT", [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
        TextEntry entry;
        ReadHead(cursor, index, entry);
        ReadFontStyle(cursor, entry);
        // Alignment stands between the font style and the height here; in a list view entry the
        // height follows the style directly. An unknown letter stays visible to the handler as an
        // empty value.
        entry.Align = AlignFromWord(cursor.NextWordUpper());
        entry.FontHeight = cursor.NextNumber();
        entry.Colour = cursor.NextColour();
        // Only the first character counts, in either case: "y" and "Yes" both switch scrolling on.
        // An empty field gives 0 from FirstUpper and so leaves it off.
        entry.Scroll = skintext::FirstUpper(cursor.NextRawField()) == 'Y';
        entry.Text = cursor.NextField();
        cursor.NextField();
        handler.OnTextEntry(entry);
    });
}

void ReadEditTexts(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "EDITTEXT",
                 [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
                     EditEntry entry;
                     ReadHead(cursor, index, entry);
                     ReadFontStyle(cursor, entry);
                     // Same field order as a text entry up to the colour, but an unknown letter
                     // becomes Left at once, so the handler gets a definite alignment. No scroll
                     // field comes before the text.
                     entry.Align = AlignFromWord(cursor.NextWordUpper()).value_or(SkinAlign::Left);
                     entry.FontHeight = cursor.NextNumber();
                     entry.Colour = cursor.NextColour();
                     entry.Text = cursor.NextField();
                     cursor.NextField();
                     handler.OnEditEntry(entry);
                 });
}

void ReadProgressBars(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "PROGRESS",
                 [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
                     ProgressEntry entry;
                     ReadHead(cursor, index, entry);
                     // As with the toggle of a button, this goes through NextWord; ReadThumbEntry
                     // reads its 'H' through NextWordUpper.
                     entry.Horizontal = cursor.NextWord() == 'H';
                     entry.ToolTip = cursor.NextField();
                     handler.OnProgressEntry(entry);
                 });
}

void ReadSliders(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "SLIDERS", [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
        handler.OnSliderEntry(ReadThumbEntry<SliderEntry>(cursor, index));
    });
}

void ReadScrollers(const SkinFile& file, SkinEntryHandler& handler) {
    ForEachEntry(file, "SCROLLERS",
                 [&](FieldCursor& cursor, std::int32_t index, const std::string&) {
                     handler.OnScrollerEntry(ReadThumbEntry<ScrollerEntry>(cursor, index));
                 });
}

void ReadListViews(const SkinFile& file, SkinEntryHandler& handler) {
    const std::string section = "LISTVIEWS";
    ForEachEntry(
        file, section, [&](FieldCursor& cursor, std::int32_t index, const std::string& key) {
            ListViewEntry entry;
            ReadHead(cursor, index, entry);
            ReadFontStyle(cursor, entry);
            entry.FontHeight = cursor.NextNumber();
            entry.Colour = cursor.NextColour();
            std::int32_t count = cursor.NextNumber();
            // Checked before the first column is read, so an oversized count allocates nothing:
            // 1024 passes, 1025 throws. The handler never sees the failing entry, but it has
            // already received the ones before it.
            if (count > MaxListColumns) {
                throw SkinError(key + " item in skin file section " + section + " asks for " +
                                std::to_string(count) + " columns; at most " +
                                std::to_string(MaxListColumns) + " are allowed");
            }
            // A negative count such as -3 becomes 0, which keeps ColumnCount equal to the number
            // of elements in Columns.
            entry.ColumnCount = count > 0 ? count : 0;
            // Every column moves the cursor on by three fields, so a count of 2 consumes six. A
            // count that doesn't fit the entry shifts all that is read after the loop.
            for (std::int32_t column = 0; column < entry.ColumnCount; ++column) {
                entry.Columns.push_back(ReadColumn(cursor));
            }
            // This field lies between the last column and the scroll bar's name and is read only
            // to step over it; without the call ScrollerName would receive its value.
            cursor.NextField();
            entry.ScrollerName = cursor.NextField();
            cursor.NextField();
            handler.OnListViewEntry(entry);
        });
}

// A SkinError from any reader passes straight through: the remaining sections are not read, while
// the handler keeps the entries it was given up to then.
void ReadControlSections(const SkinFile& file, SkinEntryHandler& handler) {
    ReadButtons(file, handler);
    ReadTexts(file, handler);
    ReadEditTexts(file, handler);
    ReadProgressBars(file, handler);
    ReadSliders(file, handler);
    ReadScrollers(file, handler);
    ReadListViews(file, handler);
}

}  // namespace skin
