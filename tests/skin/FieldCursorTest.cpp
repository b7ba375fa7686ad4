// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "skin/FieldCursor.h"

namespace {

// Chooses the call that takes a field: Text uses NextField, Raw uses NextRawField.
enum class Take { Text, Raw };

// One cursor's whole run: takes[i] picks the call and fields[i] is its expected result. The test
// loops over takes and indexes fields unchecked, so fields must be at least as long.
struct FieldCase {
    const char* value;
    std::vector<Take> takes;
    std::vector<std::string> fields;
};

class FieldSequence : public testing::TestWithParam<FieldCase> {};

// All takes of a case share one cursor, so each result depends on what the earlier calls consumed.
TEST_P(FieldSequence, TakesFieldsFromTheLeft) {
    const FieldCase& c = GetParam();
    skin::FieldCursor cursor(c.value);
    for (std::size_t i = 0; i < c.takes.size(); ++i) {
        std::string field = c.takes[i] == Take::Raw ? cursor.NextRawField() : cursor.NextField();
        EXPECT_EQ(field, c.fields[i]) << "field " << i + 1 << " of \"" << c.value << "\"";
    }
}

constexpr Take T = Take::Text;
constexpr Take R = Take::Raw;

// Spaces are dropped when a text take passes the comma, not when the next field is read. In "N,
// a,b" the raw take returns "N" and leaves "   a,b", so the text take after it still returns "
// a".
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldSequence,
    testing::Values(
        // Spaces before a comma stay in the field; the rest is trimmed after it.
        FieldCase{"a ,  b  ,c", {T, T, T}, {"a ", "b  ", "c"}},
        // The last field repeats once the value runs out of commas.
        FieldCase{"H", {T, T, T}, {"H", "H", "H"}}, FieldCase{"x,15", {T, T, T}, {"x", "15", "15"}},
        // An empty field between two commas takes the whole rest, comma included.
        FieldCase{"a,,tip", {T, T, T}, {"a", ",tip", ",tip"}},
        FieldCase{",lead", {T, T}, {",lead", ",lead"}},
        // A trailing comma leaves an empty rest, read again by every later field.
        FieldCase{"N,", {T, T, T}, {"N", "", ""}},
        // A raw field keeps the spaces after its comma for the next field.
        FieldCase{"N,   text", {R, T}, {"N", "   text"}},
        FieldCase{"N,   a,b", {R, T, T}, {"N", "   a", "b"}},
        FieldCase{"N,  x", {T, T}, {"N", "x"}}, FieldCase{"", {T, R}, {"", ""}}));

struct NumberCase {
    const char* field;
    std::int32_t value;
};

class NumberField : public testing::TestWithParam<NumberCase> {};

// Each case gets a fresh cursor and a single number read.
TEST_P(NumberField, ConvertsLikeAtoi) {
    skin::FieldCursor cursor(GetParam().field);
    EXPECT_EQ(cursor.NextNumber(), GetParam().value) << "\"" << GetParam().field << "\"";
}

// Leading blanks are skipped, reading stops at the first character that cannot continue the
// number, and no digits at all give 0. Values out of range stop at the nearest 32-bit limit. The
// minimum is spelled -2147483647 - 1 because the literal 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Cases, NumberField,
                         testing::Values(NumberCase{"42", 42}, NumberCase{"-14", -14},
                                         NumberCase{"+7", 7}, NumberCase{"  \t12", 12},
                                         NumberCase{"12abc", 12}, NumberCase{"abc", 0},
                                         NumberCase{"-", 0}, NumberCase{"", 0},
                                         NumberCase{"007", 7}, NumberCase{"1 2", 1},
                                         NumberCase{"2147483647", 2147483647},
                                         NumberCase{"2147483648", 2147483647},
                                         NumberCase{"-2147483648", -2147483647 - 1},
                                         NumberCase{"99999999999999999999999", 2147483647},
                                         NumberCase{"-99999999999999999999999", -2147483647 - 1}));

// The fields hold position and size, the result holds edges: right is 156 + 110 = 266, bottom is
// 163 + 20 = 183. Exactly four fields are consumed, so "TRUE" comes next.
TEST(FieldCursorRect, AddsWidthAndHeight) {
    skin::FieldCursor cursor("156,163,110,20,TRUE");
    EXPECT_EQ(cursor.NextRect(), (skin::SkinRect{156, 163, 266, 183}));
    EXPECT_EQ(cursor.NextField(), "TRUE");
}

// The largest value plus 10 stays at the maximum and the smallest minus 10 at the minimum, instead
// of wrapping to the other end.
TEST(FieldCursorRect, ClampsSumsToTheIntegerRange) {
    skin::FieldCursor cursor("2147483647,-2147483648,10,-10");
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(cursor.NextRect(), (skin::SkinRect{max, min, max, min}));
}

// The four reads give 5, 6, 6, 6, so the size is 6 by 6 and the edges are 5 + 6 = 11 and 6 + 6 =
// 12.
TEST(FieldCursorRect, RepeatsTheLastFieldWhenShort) {
    skin::FieldCursor cursor("5,6");
    EXPECT_EQ(cursor.NextRect(), (skin::SkinRect{5, 6, 11, 12}));
}

struct ColourCase {
    const char* fields;
    std::uint32_t colour;
};

class ColourField : public testing::TestWithParam<ColourCase> {};

// The first field lands in the lowest byte: "1,2,3" gives 0x00030201. In "256,300,-1" the low
// bytes are 0x00, 0x2C (300 is 0x12C) and 0xFF, hence 0x00FF2C00. Text without digits counts as 0,
// and a lone "7" is repeated for all three bytes.
TEST_P(ColourField, KeepsTheLowEightBitsOfEachByte) {
    skin::FieldCursor cursor(GetParam().fields);
    EXPECT_EQ(cursor.NextColour(), GetParam().colour) << GetParam().fields;
}

INSTANTIATE_TEST_SUITE_P(Cases, ColourField,
                         testing::Values(ColourCase{"255,255,255", 0x00FFFFFFu},
                                         ColourCase{"1,2,3", 0x00030201u},
                                         ColourCase{"256,300,-1", 0x00FF2C00u},
                                         ColourCase{"-256,511,x", 0x0000FF00u},
                                         ColourCase{"7", 0x00070707u}));

// Each call consumes a whole field although it returns one character; otherwise the second call
// would see the "r" of "true".
TEST(FieldCursorWord, TakesTheFirstCharacter) {
    skin::FieldCursor cursor("true,True,,x");
    EXPECT_EQ(cursor.NextWord(), 't');
    EXPECT_EQ(cursor.NextWordUpper(), 'T');
    EXPECT_EQ(cursor.NextWord(), ',');  // the empty field is ",x"
}

// Taking "a" leaves an empty rest, which stays empty for both calls; the null character then means
// that there is no character.
TEST(FieldCursorWord, EmptyWordHasNoCharacter) {
    skin::FieldCursor cursor("a,");
    cursor.NextField();
    EXPECT_EQ(cursor.NextWord(), '\0');
    EXPECT_EQ(cursor.NextWordUpper(), '\0');
}

// The number is found behind 3000 spaces, and the 3000 characters after its comma must come back
// uncut.
TEST(FieldCursorLimits, LongRestsParseWhole) {
    std::string value = std::string(3000, ' ') + "12," + std::string(3000, 'x');
    skin::FieldCursor cursor(value);
    EXPECT_EQ(cursor.NextNumber(), 12);
    EXPECT_EQ(cursor.NextRawField(), std::string(3000, 'x'));
}

}  // namespace
