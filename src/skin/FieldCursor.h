// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "skin/SkinEntries.h"

namespace skin {

// Takes the comma-separated fields of one skin entry from the left.
//
// A field is the text before the first comma of what is left, as written. When there is
// no comma, or the comma is the first character, the field is all that is left and
// nothing is consumed: a trailing field that an entry leaves out repeats the last one,
// and an empty field between two commas takes the whole rest, comma included.
//
// Numbers have no length limit: the value itself is at most SkinFile::MaxValueLength
// characters long, and every field is parsed however long the rest of it is.
class FieldCursor {
public:
    explicit FieldCursor(std::string value);

    // A text field; what is left after its comma is trimmed at both ends.
    std::string NextField();
    // A text field whose rest after the comma is kept untrimmed, so that the field
    // after it keeps its leading spaces.
    std::string NextRawField();
    // A text field read as a decimal integer: leading white space, an optional sign,
    // then digits up to the first other character; no digits give 0. Values beyond
    // the 32-bit range are clamped to it.
    std::int32_t NextNumber();
    // Four numbers x, y, width and height; right = x + width and bottom = y + height,
    // clamped to the 32-bit range.
    SkinRect NextRect();
    // Three colour bytes, each a number of which only the low 8 bits count (256 gives 0,
    // -1 gives 255), red, green, blue packed as 0x00BBGGRR.
    std::uint32_t NextColour();
    // The first character of a text field in upper case; 0 for an empty field.
    char NextWordUpper();
    // The first character of a text field as written; 0 for an empty field.
    char NextWord();

private:
    std::string Take(bool trimRest);
    std::uint8_t NextColourByte();

    std::string rest_;
};

}  // namespace skin
