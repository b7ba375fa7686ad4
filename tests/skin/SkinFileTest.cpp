// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SkinIni.h"
#include "skin/SkinError.h"
#include "skin/SkinFile.h"

namespace {

// The value read for a key, or the skin::SkinError message when it is not specified.
std::string ValueOrError(const skin::SkinFile& file, const std::string& section,
                         const std::string& key) {
    // The two-argument ReadValue throws for a missing key. Turning that into a string lets one
    // table column state either outcome, and the "error: " prefix keeps a message apart from a
    // value that was read.
    try {
        return file.ReadValue(section, key);
    } catch (const skin::SkinError& error) {
        return "error: " + error.Message();
    }
}

// One row: the INI text, the section and key to ask for, and the value or "error: ..." string
// expected. The name becomes part of the test's name, so it must be unique and hold letters,
// digits or underscores.
struct ValueCase {
    const char* name;
    std::string ini;
    const char* section;
    const char* key;
    std::string expected;
};

// googletest builds a new fixture for each row, so the rows never share a folder or a file.
class SkinFileValue : public testing::TestWithParam<ValueCase> {
protected:
    SkinIni ini_;
};

TEST_P(SkinFileValue, ReadsAsTheProfileRulesSay) {
    const ValueCase& c = GetParam();
    skin::SkinFile file(ini_.Write(c.ini));
    EXPECT_EQ(ValueOrError(file, c.section, c.key), c.expected);
}

// The message spells the section as the caller asked for it, "Screen", even where the file's
// header reads [SCREEN].
const std::string kMissingMain = "error: Main item not specified in skin file section Screen";

// Trimming comes before unquoting: k=" a " keeps its inner spaces. A pair of quotes is removed
// only when both ends match, so a lone quote stays. "[T" without its bracket opens no section, so
// k still belongs to S. A second [s] is never searched, so its k=2 counts as missing. A value of
// 2047 characters is kept whole; with "tail" added, its 2051 characters are cut back to 2047.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinFileValue,
    testing::Values(
        ValueCase{"Plain", "[SCREEN]\nMain=main.JPG\n", "Screen", "Main", "main.JPG"},
        ValueCase{"SectionAndKeyCase", "[sCrEeN]\nMAIN=a.jpg\n", "Screen", "main", "a.jpg"},
        ValueCase{"SpacesAroundEverything", "  [ SCREEN ]  \r\n  Main  =   a b.jpg \t\r\n",
                  "Screen", "Main", "a b.jpg"},
        ValueCase{"TextAfterFirstEquals", "[S]\nk=a=b\n", "S", "k", "a=b"},
        ValueCase{"DoubleQuotes", "[S]\nk=\" a \"\n", "S", "k", " a "},
        ValueCase{"SingleQuotes", "[S]\nk='x'\n", "S", "k", "x"},
        ValueCase{"MismatchedQuotesStay", "[S]\nk=\"x'\n", "S", "k", "\"x'"},
        ValueCase{"LoneQuoteStays", "[S]\nk=\"\n", "S", "k", "\""},
        ValueCase{"InnerQuotesStay", "[S]\nk=a\"b\"\n", "S", "k", "a\"b\""},
        ValueCase{"EmptyQuotesAreMissing", "[S]\nk=\"\"\n", "S", "k",
                  "error: k item not specified in skin file section S"},
        ValueCase{"EmptyValueIsMissing", "[SCREEN]\nMain=   \n", "Screen", "Main", kMissingMain},
        ValueCase{"AbsentKey", "[SCREEN]\nMask=m.bmp\n", "Screen", "Main", kMissingMain},
        ValueCase{"AbsentSection", "[OTHER]\nMain=m.bmp\n", "Screen", "Main", kMissingMain},
        ValueCase{"KeyBeforeAnySection", "Main=m.bmp\n[SCREEN]\n", "Screen", "Main", kMissingMain},
        ValueCase{"CommentLinesSkipped", "[S]\n;k=1\n  # k=2\nk=3\n", "S", "k", "3"},
        ValueCase{"InlineSemicolonIsValue", "[S]\nk=a ; b\n", "S", "k", "a ; b"},
        ValueCase{"FirstOfDuplicateKeys", "[S]\nk=first\nK=second\n", "S", "k", "first"},
        ValueCase{"FirstOfDuplicateSections", "[S]\na=1\n[s]\nk=2\n", "S", "k",
                  "error: k item not specified in skin file section S"},
        ValueCase{"ByteOrderMark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        ValueCase{"UnclosedHeaderKeepsSection", "[S]\n[T\nk=v\n", "S", "k", "v"},
        ValueCase{"NoTrailingNewline", "[S]\nk=v", "S", "k", "v"},
        ValueCase{"ExactlyTheLimit", "[S]\nk=" + std::string(2047, 'v') + "\n", "S", "k",
                  std::string(2047, 'v')},
        ValueCase{"CutAtTheLimit", "[S]\nk=" + std::string(2047, 'v') + "tail\n", "S", "k",
                  std::string(2047, 'v')}),
    [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

// A plain TEST shares just the suite's name, not the fixture, so it makes its own SkinIni.
TEST(SkinFileValue, UnreadableFileHasNoKeys) {
    SkinIni ini;
    // Two paths that cannot be read as a file: one that does not exist, and the folder itself.
    // Constructing a SkinFile on either raises nothing; it behaves like an empty file.
    for (const std::string& path : {ini.Folder().File("absent.ini"), ini.Folder().Path()}) {
        skin::SkinFile file(path);
        EXPECT_EQ(ValueOrError(file, "Screen", "Main"), kMissingMain) << path;
        // Starting with an entry shows that ListKeys clears the vector even when it returns false.
        std::vector<std::string> keys{"stale"};
        EXPECT_FALSE(file.ListKeys("BUTTONS", keys)) << path;
        EXPECT_TRUE(keys.empty()) << path;
    }
}

TEST(SkinFileValue, DefaultStandsInForMissingKey) {
    SkinIni ini;
    skin::SkinFile file(ini.Write("[S]\nempty=\n"));
    EXPECT_EQ(file.ReadValue("S", "absent", "fallback"), "fallback");
    // A key that is present with an empty value counts as missing, so it gets the default as well.
    EXPECT_EQ(file.ReadValue("S", "empty", "fallback"), "fallback");
}

TEST(SkinFileValue, ReadsTheFileOnce) {
    SkinIni ini;
    std::string path = ini.Write("[S]\nk=old\n");
    skin::SkinFile file(path);
    // Overwriting before the first ReadValue shows that the constructor has already taken in the
    // contents. The second object, made afterwards, proves that the new text did reach the disk.
    TempDir::WriteFile(path, "[S]\nk=new\n");
    EXPECT_EQ(file.ReadValue("S", "k"), "old");
    EXPECT_EQ(skin::SkinFile(path).ReadValue("S", "k"), "new");
}

// An empty `keys` also means that ListKeys must return false.
struct KeysCase {
    const char* name;
    std::string ini;
    std::vector<std::string> keys;
};

class SkinFileKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(SkinFileKeys, ListsKeyNamesInFileOrder) {
    SkinIni ini;
    skin::SkinFile file(ini.Write(GetParam().ini));
    std::vector<std::string> keys{"stale"};
    // The section is asked for in lower case while the rows write [BUTTONS] or [Buttons], so the
    // lookup has to ignore case.
    EXPECT_EQ(file.ListKeys("buttons", keys), !GetParam().keys.empty());
    EXPECT_EQ(keys, GetParam().keys);
}

// 1,000 names of 15 characters and their zero bytes take 16,000 bytes of the key list;
// a name of 382 characters and its zero byte take 383 more, and the final zero byte makes
// the 16,384 bytes. One character more and neither it nor any later name fits.
KeysCase BufferCase(const char* name, std::size_t lastLength) {
    // `written` goes into the INI text; `listed` is what ListKeys should return from it.
    std::vector<std::string> listed;
    for (int i = 0; i < 1000; ++i) {
        std::string number = std::to_string(i);
        // Padding gives each name the same length: 7 becomes "key" and twelve digits,
        // "key000000000007".
        listed.push_back("key" + std::string(12 - number.size(), '0') + number);
    }
    std::vector<std::string> written = listed;
    written.push_back(std::string(lastLength, 'z'));
    // "after" would need just 6 bytes, yet it is expected in neither case: once a name does not
    // fit, the list ends there instead of trying shorter ones.
    written.push_back("after");
    if (lastLength <= 382) {
        listed.push_back(written[1000]);
    }
    std::string ini = "[BUTTONS]\n";
    for (const std::string& key : written) {
        ini += key + "=v\n";
    }
    return KeysCase{name, ini, listed};
}

// Unlike ReadValue, the list keeps duplicates and keys with empty values. A line without "=" or
// without a name before it is skipped. Names are trimmed but otherwise unchanged, so "  01 = a"
// gives "01".
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinFileKeys,
    testing::Values(
        KeysCase{"Ordered", "[BUTTONS]\n2=b\n1=a\nName=c\n4=d\n", {"2", "1", "Name", "4"}},
        KeysCase{"EmptyValuesListed", "[BUTTONS]\n1=\n2=x\n", {"1", "2"}},
        KeysCase{"DuplicatesListedTwice", "[BUTTONS]\n1=a\n1=b\n", {"1", "1"}},
        KeysCase{"SpellingKept", "[Buttons]\n  01 = a\nkEy=b\n", {"01", "kEy"}},
        KeysCase{"LinesWithoutEqualsSkipped", "[BUTTONS]\n1=a\njunk\n=v\n2=b\n", {"1", "2"}},
        KeysCase{"OnlyThisSection", "[TEXT]\nt=1\n[BUTTONS]\nb=1\n[EDITTEXT]\ne=1\n", {"b"}},
        KeysCase{"EmptySection", "[BUTTONS]\n[TEXT]\n1=a\n", {}},
        KeysCase{"AbsentSection", "[TEXT]\n1=a\n", {}}, BufferCase("BufferExactlyFull", 382),
        BufferCase("NamesBeyondTheBufferLeftOut", 383)),
    [](const testing::TestParamInfo<KeysCase>& info) { return info.param.name; });

struct FolderCase {
    const char* name;
    std::string path;
    std::string folder;
};

class SkinFileFolder : public testing::TestWithParam<FolderCase> {};

// Folder works on the path's text: the test creates none of these files or folders.
TEST_P(SkinFileFolder, IsTheFullFolderWithOneSlash) {
    EXPECT_EQ(skin::SkinFile(GetParam().path).Folder(), GetParam().folder);
}

// Relative paths resolve against the folder the tests run in, so the expected text has to be
// computed at run time.
std::string CurrentFolder() {
    return std::filesystem::current_path().string();
}

// In "/tmp/a/../b/./skin.ini" the ".." removes "a" and the "." disappears, which leaves "/tmp/b/".
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinFileFolder,
    testing::Values(FolderCase{"Root", "/skin.ini", "/"},
                    FolderCase{"Subfolder", "/tmp/skins/blue/skin.ini", "/tmp/skins/blue/"},
                    FolderCase{"DoubledSlashes", "/tmp//skins///skin.ini", "/tmp/skins/"},
                    FolderCase{"DotSegments", "/tmp/a/../b/./skin.ini", "/tmp/b/"},
                    FolderCase{"Relative", "skin.ini", CurrentFolder() + "/"},
                    FolderCase{"RelativeSubfolder", "blue/skin.ini", CurrentFolder() + "/blue/"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

}  // namespace
