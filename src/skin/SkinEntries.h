// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skin {

// The records the skin's control sections are parsed into, one per entry. They are
// plain data: the skinned dialog turns each into a control.

// A rectangle in pixels of the window images: right = x + width, bottom = y + height.
struct SkinRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const SkinRect&) const = default;
};

// Text alignment; the values are the ones the text-drawing code uses.
enum class SkinAlign : std::int32_t { Left = 0, Centre = 1, Right = 2 };

// A logical font as the controls build it.
struct SkinFont {
    static constexpr std::size_t MaxFaceLength = 31;
    static constexpr std::int32_t BoldWeight = 700;
    static constexpr std::int32_t NormalWeight = 400;

    std::string Face;         // at most MaxFaceLength characters
    std::int32_t Height = 0;  // negative: character height in pixels; 0: default size
    std::int32_t Weight = NormalWeight;
    bool Italic = false;

    bool operator==(const SkinFont&) const = default;
};

// What every entry has: its index (key number - 1), its name and its rectangle.
struct SkinEntry {
    std::int32_t Index = 0;
    std::string Name;
    SkinRect Rect;

    bool operator==(const SkinEntry&) const = default;
};

// The font fields of labels, edit fields and list views, as the entry writes them.
struct SkinFontFields {
    std::string FontFace;
    bool Bold = false;
    bool Italic = false;
    std::int32_t FontHeight = 0;

    // The logical font: the face cut to SkinFont::MaxFaceLength, weight 700 when bold.
    SkinFont Font() const;

    bool operator==(const SkinFontFields&) const = default;
};

struct ButtonEntry : SkinEntry {
    bool Toggle = false;  // a two-state button
    std::string ToolTip;

    bool operator==(const ButtonEntry&) const = default;
};

struct TextEntry : SkinEntry, SkinFontFields {
    std::optional<SkinAlign> Align;  // none: the label keeps the alignment it has
    std::uint32_t Colour = 0;        // 0x00BBGGRR
    bool Scroll = false;
    std::string Text;

    bool operator==(const TextEntry&) const = default;
};

struct EditEntry : SkinEntry, SkinFontFields {
    SkinAlign Align = SkinAlign::Left;
    std::uint32_t Colour = 0;
    std::string Text;

    bool operator==(const EditEntry&) const = default;
};

struct ProgressEntry : SkinEntry {
    bool Horizontal = false;
    std::string ToolTip;

    bool operator==(const ProgressEntry&) const = default;
};

// Sliders and scroll bars share their fields: thumb pictures (relative to the skin
// folder), orientation and initial position 0 to 100.
struct ThumbEntry : SkinEntry {
    std::string Thumb;
    std::string ThumbPressed;
    bool Horizontal = false;
    std::int32_t Position = 0;

    bool operator==(const ThumbEntry&) const = default;
};

struct SliderEntry : ThumbEntry {
    bool operator==(const SliderEntry&) const = default;
};

struct ScrollerEntry : ThumbEntry {
    bool operator==(const ScrollerEntry&) const = default;
};

struct ListColumn {
    std::string Heading;
    std::int32_t Width = 0;
    SkinAlign Align = SkinAlign::Centre;

    bool operator==(const ListColumn&) const = default;
};

struct ListViewEntry : SkinEntry, SkinFontFields {
    std::uint32_t Colour = 0;      // item text; selected items use its complement
    std::int32_t ColumnCount = 0;  // the number of Columns (a count of 0 or less gives none)
    std::vector<ListColumn> Columns;
    std::string ScrollerName;  // the [SCROLLERS] entry serving as its scroll bar

    bool operator==(const ListViewEntry&) const = default;
};

}  // namespace skin
