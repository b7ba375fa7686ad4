// SPDX-License-Identifier: MIT
// What a package's or a server's text looks like on a terminal: readable names in any
// language, and nothing that could act on the terminal.
#include "package/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* what;
    std::string text;
    std::string shown;
};

class PrintableTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(PrintableTextTest, ShowsWhatIsSafeAndEscapesTheRest) {
    EXPECT_EQ(package::PrintableText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextTest,
    ::testing::Values(
        Case{"Ascii", "setup v1.2 (x86).exe", "setup v1.2 (x86).exe"},
        Case{"Backslash", "C:\\Temp", "C:\\\\Temp"},
        Case{"Escape", "\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        Case{"LineBreaks", "a\r\nb", "a\\x0d\\x0ab"}, Case{"Delete", "a\x7f", "a\\x7f"},
        Case{"LettersBeyondAscii", "T\xc3\xa9l\xc3\xa9\x63harg\xc3\xa9s/\xe6\x96\x87\xe4\xbb\xb6",
             "T\xc3\xa9l\xc3\xa9\x63harg\xc3\xa9s/\xe6\x96\x87\xe4\xbb\xb6"},
        Case{"FourByteLetter", "\xf0\x9f\x93\xa6", "\xf0\x9f\x93\xa6"},
        // U+009B is a one-character CSI on many terminals.
        Case{"C1Control",
             "\xc2\x9b"
             "2J",
             "\\xc2\\x9b2J"},
        // U+202E turns the rest of the line around: "exe.txt" would read "txt.exe".
        Case{"RightToLeftOverride",
             "a\xe2\x80\xae"
             "b",
             "a\\xe2\\x80\\xaeb"},
        Case{"LineSeparator",
             "a\xe2\x80\xa8"
             "b",
             "a\\xe2\\x80\\xa8b"},
        Case{"Latin1", "caf\xe9", "caf\\xe9"}, Case{"CutShort", "\xe6\x96", "\\xe6\\x96"},
        Case{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        Case{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        Case{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        Case{"StrayContinuation",
             "\x80"
             "a",
             "\\x80a"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
