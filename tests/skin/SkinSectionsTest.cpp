// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SkinIni.h"
#include "skin/SkinError.h"
#include "skin/SkinImageFiles.h"
#include "skin/SkinSections.h"

namespace {

// Keeps every entry it is handed, and a log line "<kind> <index> <name>" per entry.
class RecordingHandler : public skin::SkinEntryHandler {
public:
    // Each override passes its own list and word to Keep, so the entry lands in a list of its kind
    // and in the common log.
    void OnButtonEntry(const skin::ButtonEntry& e) override { Keep(buttons, e, "BUTTON"); }
    void OnTextEntry(const skin::TextEntry& e) override { Keep(texts, e, "TEXT"); }
    void OnEditEntry(const skin::EditEntry& e) override { Keep(edits, e, "EDIT"); }
    void OnProgressEntry(const skin::ProgressEntry& e) override { Keep(progress, e, "PROGRESS"); }
    void OnSliderEntry(const skin::SliderEntry& e) override { Keep(sliders, e, "SLIDER"); }
    void OnScrollerEntry(const skin::ScrollerEntry& e) override { Keep(scrollers, e, "SCROLLER"); }
    void OnListViewEntry(const skin::ListViewEntry& e) override { Keep(lists, e, "LIST"); }

    // The lists are public because ParseOne picks one through a pointer to member.
    std::vector<skin::ButtonEntry> buttons;
    std::vector<skin::TextEntry> texts;
    std::vector<skin::EditEntry> edits;
    std::vector<skin::ProgressEntry> progress;
    std::vector<skin::SliderEntry> sliders;
    std::vector<skin::ScrollerEntry> scrollers;
    std::vector<skin::ListViewEntry> lists;
    // The separate lists cannot tell which kind came first; this log keeps the order across kinds.
    std::vector<std::string> log;

private:
    template <typename Entry>
    void Keep(std::vector<Entry>& list, const Entry& entry, const char* kind) {
        // The entry arrives by reference; the copy lets tests look at it after the reader has
        // returned.
        list.push_back(entry);
        log.push_back(std::string(kind) + " " + std::to_string(entry.Index) + " " + entry.Name);
    }
};

using SectionReader = void (*)(const skin::SkinFile&, skin::SkinEntryHandler&);

// Runs `read` over `ini`; returns the skin::SkinError message, or "" when none was raised.
std::string ReadIni(SectionReader read, const std::string& ini, RecordingHandler& handler) {
    SkinIni files;
    try {
        // Entries handed over before an error stay in the handler, so a caller can check both the
        // message and how far the reading got. The handler is not cleared either: a second call
        // with it adds to the first.
        read(skin::SkinFile(files.Write(ini)), handler);
    } catch (const skin::SkinError& error) {
        return error.Message();
    }
    return "";
}

// One entry value in a section of its own, read by `read`.
template <typename Entry>
Entry ParseOne(SectionReader read, const std::string& section, const std::string& value,
               std::vector<Entry> RecordingHandler::*list) {
    // `list` names the member of RecordingHandler that the entry should land in, so one helper
    // serves each of the entry types. The brackets in (handler.*list) are needed because .* binds
    // less tightly than a member call.
    RecordingHandler handler;
    EXPECT_EQ(ReadIni(read, "[" + section + "]\n1=" + value + "\n", handler), "");
    EXPECT_EQ((handler.*list).size(), 1u) << value;
    // If nothing was read, a default entry is returned, so the caller's expectations fail normally
    // instead of front() being called on an empty vector.
    return (handler.*list).empty() ? Entry{} : (handler.*list).front();
}

// ---- Entry numbering --------------------------------------------------------------------

struct CountCase {
    // One section read by one reader, with the outcome it should have.
    const char* name;
    SectionReader read;
    std::string ini;
    std::string error;             // "" when the section reads without error
    std::vector<std::string> log;  // the entries handed over, in order
};

class SectionCount : public testing::TestWithParam<CountCase> {};

TEST_P(SectionCount, ReadsKeysOneToN) {
    const CountCase& c = GetParam();
    RecordingHandler handler;
    EXPECT_EQ(ReadIni(c.read, c.ini, handler), c.error);
    // The log is compared in the failing rows too: the entries before the missing key must already
    // have been handed over.
    EXPECT_EQ(handler.log, c.log);
}

// A complete button entry for the rows where the key numbers matter and the content does not.
const std::string kButton = "B,1,2,3,4,FALSE,tip";

// The number of key names in the section sets N, and then the keys "1" to "N" are looked up. With
// 1, 2 and 4 there are three names, so 3 is asked for and missing, and 4 is never reached. "extra"
// raises the count to four in the same way, and "01" counts as a name but is not the key "1". A
// section that is absent or has no keys gives N = 0: no entries and no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionCount,
    testing::Values(
        CountCase{"KeysOneToThree",
                  skin::ReadButtons,
                  "[BUTTONS]\n1=A,0,0,1,1\n2=B,0,0,1,1\n3=C,0,0,1,1\n",
                  "",
                  {"BUTTON 0 A", "BUTTON 1 B", "BUTTON 2 C"}},
        CountCase{"KeyOrderNotFileOrder",
                  skin::ReadButtons,
                  "[BUTTONS]\n2=B,0,0,1,1\n1=A,0,0,1,1\n",
                  "",
                  {"BUTTON 0 A", "BUTTON 1 B"}},
        CountCase{"GapFailsOnTheMissingKey",
                  skin::ReadButtons,
                  "[BUTTONS]\n1=" + kButton + "\n2=" + kButton + "\n4=" + kButton + "\n",
                  "3 item not specified in skin file section BUTTONS",
                  {"BUTTON 0 B", "BUTTON 1 B"}},
        CountCase{"OtherNameCountsAndFails",
                  skin::ReadTexts,
                  "[TEXT]\n1=T\n2=T\n3=T\nextra=T\n",
                  "4 item not specified in skin file section TEXT",
                  {"TEXT 0 T", "TEXT 1 T", "TEXT 2 T"}},
        CountCase{"EmptyValueFails",
                  skin::ReadEditTexts,
                  "[EDITTEXT]\n1=\n",
                  "1 item not specified in skin file section EDITTEXT",
                  {}},
        CountCase{"LeadingZeroIsNotKeyOne",
                  skin::ReadProgressBars,
                  "[PROGRESS]\n01=P,1,1,1,1,H\n",
                  "1 item not specified in skin file section PROGRESS",
                  {}},
        CountCase{"LowerCaseHeader",
                  skin::ReadSliders,
                  "[sliders]\n1=S,0,0,1,1,t,p,H,5\n",
                  "",
                  {"SLIDER 0 S"}},
        CountCase{"MixedCaseHeader",
                  skin::ReadScrollers,
                  "[ScRoLlErS]\n1=R,0,0,1,1,t,p,V,0\n",
                  "",
                  {"SCROLLER 0 R"}},
        CountCase{"ListViewMissingKey",
                  skin::ReadListViews,
                  "[LISTVIEWS]\n2=L\n",
                  "1 item not specified in skin file section LISTVIEWS",
                  {}},
        CountCase{"AbsentSection", skin::ReadButtons, "[TEXT]\n1=T\n", "", {}},
        CountCase{"EmptySection", skin::ReadButtons, "[BUTTONS]\n; none yet\n", "", {}}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST(SectionOrder, ControlSectionsComeInCreationOrder) {
    RecordingHandler handler;
    // The sections are written in the reverse of the expected order, so the log can match only if
    // the reader follows its own order and not the file's.
    std::string ini =
        "[LISTVIEWS]\n1=LIST_URL,0,0,1,1,Arial,F,F,-11,0,0,0,0,-,SCROLL,-\n"
        "[SCROLLERS]\n1=SCROLL,0,0,1,1,t,p,V,0\n"
        "[SLIDERS]\n1=SLIDE,0,0,1,1,t,p,H,0\n"
        "[PROGRESS]\n1=PROGRESS_BAR,44,128,566,15,H\n"
        "[EDITTEXT]\n1=EDIT_DESTFOLDER,145,85,370,20,Arial,TRUE,TRUE,LEFT,-13,255,255,255,\n"
        "[TEXT]\n1=TEXT_STATUS,42,196,565,15,Arial,TRUE,TRUE,CENTER,-10,255,255,255,N,N\n"
        "[BUTTONS]\n1=BUTTON_EXIT,588,5,25,25,FALSE,Exit\n";
    EXPECT_EQ(ReadIni(skin::ReadControlSections, ini, handler), "");
    // Each index is 0 because numbering starts again in each section.
    EXPECT_EQ(handler.log,
              (std::vector<std::string>{"BUTTON 0 BUTTON_EXIT", "TEXT 0 TEXT_STATUS",
                                        "EDIT 0 EDIT_DESTFOLDER", "PROGRESS 0 PROGRESS_BAR",
                                        "SLIDER 0 SLIDE", "SCROLLER 0 SCROLL", "LIST 0 LIST_URL"}));
}

// A handler's skin::SkinError ends the reading at once, before the next key is read.
TEST(SectionOrder, HandlerErrorStopsTheSection) {
    // Overrides just the slider callback: it records the entry first and throws afterwards, so the
    // log shows which entry was the last to arrive.
    struct Failing : RecordingHandler {
        void OnSliderEntry(const skin::SliderEntry& entry) override {
            RecordingHandler::OnSliderEntry(entry);
            throw skin::SkinError("thumb missing");
        }
    } handler;
    SkinIni files;
    skin::SkinFile file(files.Write("[SLIDERS]\n1=A,0,0,1,1,t,p,H,0\n2=B,0,0,1,1,t,p,H,0\n"));
    // The error passes through ReadSliders unchanged in type. A log with "SLIDER 0 A" alone proves
    // that the second key was never handed over.
    EXPECT_THROW(skin::ReadSliders(file, handler), skin::SkinError);
    EXPECT_EQ(handler.log, std::vector<std::string>{"SLIDER 0 A"});
}

// ---- [SCREEN] -----------------------------------------------------------------------------

TEST(Screen, ReadsTheFiveImages) {
    SkinIni files;
    skin::SkinFile file(
        files.Write("[SCREEN]\nMain=main.JPG\nMask=Mask.bmp\nOver=Over.JPG\nDown=Down.JPG\n"
                    "Disabled=Disable.JPG\n"));
    // ReadScreen returns the names as the file spells them, case included. None of the pictures
    // exist here, so it reads names without opening them.
    skin::ScreenFiles screen = skin::ReadScreen(file);
    EXPECT_EQ(screen.Main, "main.JPG");
    EXPECT_EQ(screen.Mask, "Mask.bmp");
    EXPECT_EQ(screen.Over, "Over.JPG");
    EXPECT_EQ(screen.Down, "Down.JPG");
    EXPECT_EQ(screen.Disabled, "Disable.JPG");
}

// An incomplete [SCREEN] section and the message it must raise.
struct ScreenCase {
    const char* name;
    std::string ini;
    std::string error;
};

class ScreenMissing : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenMissing, NamesTheFirstMissingKeyInReadingOrder) {
    SkinIni files;
    skin::SkinFile file(files.Write(GetParam().ini));
    try {
        skin::ReadScreen(file);
        // Without this line a ReadScreen that raised nothing would pass, as the expectation sits
        // in the catch block.
        ADD_FAILURE() << "no error";
    } catch (const skin::SkinError& error) {
        EXPECT_EQ(error.Message(), GetParam().error);
    }
}

// The keys are read in the order Main, Mask, Over, Down, Disabled, and the first one missing ends
// the reading: with both Over and Down gone, the message names Over. Unlike the control sections,
// an absent [SCREEN] is an error, reported for Main. A Main in another section does not help.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenMissing,
    testing::Values(ScreenCase{"NoDisabled", "[SCREEN]\nMain=a\nMask=b\nOver=c\nDown=d\n",
                               "Disabled item not specified in skin file section Screen"},
                    ScreenCase{"NoOverNoDown", "[SCREEN]\nMain=a\nMask=b\nDisabled=e\n",
                               "Over item not specified in skin file section Screen"},
                    ScreenCase{"EmptyMain", "[SCREEN]\nMain=\nMask=b\nOver=c\nDown=d\nDisabled=e\n",
                               "Main item not specified in skin file section Screen"},
                    ScreenCase{"NoSection", "[BUTTONS]\nMain=a\n",
                               "Main item not specified in skin file section Screen"}),
    [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

// ---- The sample skin's entries ------------------------------------------------------------

TEST(SampleSkinEntry, RestartButton) {
    skin::ButtonEntry b =
        ParseOne(skin::ReadButtons, "BUTTONS", "BUTTON_RESTART,156,163,110,20,TRUE,Restart",
                 &RecordingHandler::buttons);
    EXPECT_EQ(b.Index, 0);
    EXPECT_EQ(b.Name, "BUTTON_RESTART");
    // The entry gives x, y, width and height, but SkinRect holds left, top, right and bottom: 156
    // + 110 = 266 and 163 + 20 = 183.
    EXPECT_EQ(b.Rect, (skin::SkinRect{156, 163, 266, 183}));
    EXPECT_TRUE(b.Toggle);
    EXPECT_EQ(b.ToolTip, "Restart");
}

TEST(SampleSkinEntry, SixthEntryHasIndexFive) {
    RecordingHandler handler;
    std::string ini = "[BUTTONS]\n";
    // Five filler buttons put the real one at key 6. Keys count from 1 and Index from 0, so it
    // must get index 5.
    for (int key = 1; key <= 5; ++key) {
        ini += std::to_string(key) + "=B" + std::to_string(key) + ",0,0,1,1,FALSE,x\n";
    }
    ini += "6=BUTTON_RESTART,156,163,110,20,TRUE,Restart\n";
    EXPECT_EQ(ReadIni(skin::ReadButtons, ini, handler), "");
    // This has to be an ASSERT, since the lines below read element 5.
    ASSERT_EQ(handler.buttons.size(), 6u);
    EXPECT_EQ(handler.buttons[5].Index, 5);
    EXPECT_EQ(handler.buttons[5].Name, "BUTTON_RESTART");
}

TEST(SampleSkinEntry, UrlCommentLabel) {
    // The value ends in a comma, so the last field, the text, is there but empty. It must come out
    // as "" and not as a repeat of the field before it.
    skin::TextEntry t = ParseOne(skin::ReadTexts, "TEXT",
                                 "TEXT_URLCOMMENT,0,0,0,0,Arial,FALSE,FALSE,left,-1,0,0,0,N,",
                                 &RecordingHandler::texts);
    EXPECT_EQ(t.Name, "TEXT_URLCOMMENT");
    EXPECT_EQ(t.Rect, (skin::SkinRect{0, 0, 0, 0}));
    EXPECT_EQ(t.FontFace, "Arial");
    EXPECT_FALSE(t.Bold);
    EXPECT_FALSE(t.Italic);
    EXPECT_EQ(t.Align, skin::SkinAlign::Left);
    EXPECT_EQ(t.FontHeight, -1);
    EXPECT_EQ(t.Colour, 0u);
    EXPECT_FALSE(t.Scroll);
    EXPECT_EQ(t.Text, "");
    // Font turns the bold flag into a weight, 400 for normal and 700 for bold, and passes the
    // height on with its sign.
    EXPECT_EQ(t.Font(), (skin::SkinFont{"Arial", -1, 400, false}));
}

TEST(SampleSkinEntry, StatusLabel) {
    skin::TextEntry t =
        ParseOne(skin::ReadTexts, "TEXT",
                 "TEXT_STATUS,42,196,565,15,Arial,TRUE,TRUE,CENTER,-10,255,255,255,N,N",
                 &RecordingHandler::texts);
    EXPECT_EQ(t.Rect, (skin::SkinRect{42, 196, 607, 211}));
    EXPECT_TRUE(t.Bold);
    EXPECT_TRUE(t.Italic);
    EXPECT_EQ(t.Align, skin::SkinAlign::Centre);
    EXPECT_EQ(t.Colour, 0x00FFFFFFu);
    // The first N after the colour is the scroll flag and the second is the text itself, so the
    // label reads "N".
    EXPECT_EQ(t.Text, "N");
    EXPECT_EQ(t.Font(), (skin::SkinFont{"Arial", -10, 700, true}));
}

TEST(SampleSkinEntry, DestinationField) {
    // An edit entry has no scroll flag: the text follows the colour directly, and here it is empty
    // after the last comma.
    skin::EditEntry e =
        ParseOne(skin::ReadEditTexts, "EDITTEXT",
                 "EDIT_DESTFOLDER,145,85,370,20,Arial,TRUE,TRUE,LEFT,-13,255,255,255,",
                 &RecordingHandler::edits);
    EXPECT_EQ(e.Name, "EDIT_DESTFOLDER");
    EXPECT_EQ(e.Rect, (skin::SkinRect{145, 85, 515, 105}));
    EXPECT_EQ(e.Align, skin::SkinAlign::Left);
    EXPECT_EQ(e.Colour, 0x00FFFFFFu);
    EXPECT_EQ(e.Text, "");
    EXPECT_EQ(e.Font(), (skin::SkinFont{"Arial", -13, 700, true}));
}

TEST(SampleSkinEntry, ProgressBarRepeatsItsLastField) {
    // The entry stops after the orientation. Reading a field past the end gives the last field
    // again, so the tooltip becomes "H".
    skin::ProgressEntry p = ParseOne(skin::ReadProgressBars, "PROGRESS",
                                     "PROGRESS_BAR,44,128,566,15,H", &RecordingHandler::progress);
    EXPECT_EQ(p.Rect, (skin::SkinRect{44, 128, 610, 143}));
    EXPECT_TRUE(p.Horizontal);
    EXPECT_EQ(p.ToolTip, "H");
}

// ---- [BUTTONS] and [PROGRESS] words -------------------------------------------------------

struct ButtonCase {
    // The whole entry value. It is also printed on failure, since these rows have no names.
    const char* value;
    bool toggle;
    std::string toolTip;
};

class ButtonWords : public testing::TestWithParam<ButtonCase> {};

// The flag depends on the first letter of the word alone, and the letter's case matters: "Tick" is
// on, "true" is off.
TEST_P(ButtonWords, ToggleIsACapitalT) {
    skin::ButtonEntry b =
        ParseOne(skin::ReadButtons, "BUTTONS", GetParam().value, &RecordingHandler::buttons);
    EXPECT_EQ(b.Toggle, GetParam().toggle) << GetParam().value;
    EXPECT_EQ(b.ToolTip, GetParam().toolTip) << GetParam().value;
}

// When the value ends at the height, 25 serves as toggle word and as tooltip. An empty toggle
// field is not skipped cleanly: the rest, ",Open", becomes the tooltip with its comma. A normal
// tooltip ends at the next comma, so "a, b" gives "a".
INSTANTIATE_TEST_SUITE_P(Cases, ButtonWords,
                         testing::Values(ButtonCase{"BUTTON_EXIT,588,5,25,25,FALSE,Exit", false,
                                                    "Exit"},
                                         ButtonCase{"B,1,2,3,4,T,x", true, "x"},
                                         ButtonCase{"B,1,2,3,4,true,x", false, "x"},
                                         ButtonCase{"B,1,2,3,4,Tick,x", true, "x"},
                                         // Ends after the height: both read the height.
                                         ButtonCase{"B,1,2,3,25", false, "25"},
                                         // Empty toggle field: comma and tooltip together.
                                         ButtonCase{"B,1,2,3,4,,Open", false, ",Open"},
                                         ButtonCase{"B,1,2,3,4,TRUE,a, b", true, "a"}));

// The reader and section are part of the row because three kinds of entry have an orientation, and
// their rules differ.
struct OrientationCase {
    SectionReader read;
    const char* section;
    const char* value;
    bool horizontal;
};

class Orientation : public testing::TestWithParam<OrientationCase> {};

TEST_P(Orientation, FollowsTheWordRules) {
    const OrientationCase& c = GetParam();
    RecordingHandler handler;
    EXPECT_EQ(ReadIni(c.read, std::string("[") + c.section + "]\n1=" + c.value + "\n", handler),
              "");
    // Exactly one entry must have arrived; the choice below relies on this when it falls back to
    // scrollers[0].
    ASSERT_EQ(handler.log.size(), 1u);
    // Takes the flag from whichever list was filled.
    bool horizontal = !handler.progress.empty()  ? handler.progress[0].Horizontal
                      : !handler.sliders.empty() ? handler.sliders[0].Horizontal
                                                 : handler.scrollers[0].Horizontal;
    EXPECT_EQ(horizontal, c.horizontal) << c.section << " " << c.value;
}

// A progress bar is horizontal for a capital H only, so "h" makes it vertical. Sliders and
// scrollers accept either case and look at the first letter, so "horizontal" works too. An empty
// field, as in the last row, means vertical.
INSTANTIATE_TEST_SUITE_P(
    Cases, Orientation,
    testing::Values(OrientationCase{skin::ReadProgressBars, "PROGRESS", "P,0,0,1,1,H,tip", true},
                    OrientationCase{skin::ReadProgressBars, "PROGRESS", "P,0,0,1,1,h,tip", false},
                    OrientationCase{skin::ReadProgressBars, "PROGRESS", "P,0,0,1,1,V,tip", false},
                    OrientationCase{skin::ReadSliders, "SLIDERS", "S,0,0,1,1,t,p,H,0", true},
                    OrientationCase{skin::ReadSliders, "SLIDERS", "S,0,0,1,1,t,p,horizontal,0",
                                    true},
                    OrientationCase{skin::ReadSliders, "SLIDERS", "S,0,0,1,1,t,p,V,0", false},
                    OrientationCase{skin::ReadScrollers, "SCROLLERS", "R,0,0,1,1,t,p,h,0", true},
                    OrientationCase{skin::ReadScrollers, "SCROLLERS", "R,0,0,1,1,t,p,,0", false}));

// ---- [TEXT] and [EDITTEXT] ----------------------------------------------------------------

struct TextCase {
    const char* name;
    std::string value;
    bool bold;
    bool italic;
    // Empty when the word names no alignment; the label's entry then carries none, instead of a
    // default.
    std::optional<skin::SkinAlign> align;
    bool scroll;
    std::string text;
};

class TextFields : public testing::TestWithParam<TextCase> {};

// The five fields are checked together because an empty word early in the value shifts what the
// later fields read.
TEST_P(TextFields, ReadsWordsAndText) {
    const TextCase& c = GetParam();
    skin::TextEntry t = ParseOne(skin::ReadTexts, "TEXT", c.value, &RecordingHandler::texts);
    EXPECT_EQ(t.Bold, c.bold);
    EXPECT_EQ(t.Italic, c.italic);
    EXPECT_EQ(t.Align, c.align);
    EXPECT_EQ(t.Scroll, c.scroll);
    EXPECT_EQ(t.Text, c.text);
}

// Short forms that keep the rows of the tables below readable.
constexpr auto L = skin::SkinAlign::Left;
constexpr auto C = skin::SkinAlign::Centre;
constexpr auto R = skin::SkinAlign::Right;

// Bold needs a T, but italic is on unless its word starts with F, in either case, so an empty
// italic word turns it on. In "Arial,,x" bold is off, and the rest, ",x", serves as italic word,
// alignment and text: italic on, no alignment, text ",x". Spaces before the text are kept, and the
// text ends at the next comma: "  one, two" gives "  one".
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFields,
    testing::Values(
        TextCase{"Sample",
                 "TEXT_TOTDOWNLOAD,50,218,200,15,Arial,FALSE,FALSE,LEFT,-11,255,255,255,N,", false,
                 false, L, false, ""},
        TextCase{"LowerCaseWords", "T,0,0,1,1,Arial,true,false,right,-11,0,0,0,y,Hi", true, false,
                 R, true, "Hi"},
        TextCase{"CentreWord", "T,0,0,1,1,Arial,F,F,c,-11,0,0,0,N,x", false, false, C, false, "x"},
        TextCase{"OtherAlignLeavesIt", "T,0,0,1,1,Arial,F,F,Justify,-11,0,0,0,N,x", false, false,
                 std::nullopt, false, "x"},
        TextCase{"EmptyBoldAndItalic", "T,0,0,1,1,Arial,,x", false, true, std::nullopt, false,
                 ",x"},
        TextCase{"EmptyBoldWord", "T,0,0,1,1,Arial,", false, true, std::nullopt, false, ""},
        TextCase{"EmptyItalicWord", "T,0,0,1,1,Arial,TRUE,", true, true, std::nullopt, false, ""},
        TextCase{"ItalicWordNotF", "T,0,0,1,1,Arial,F,TRUE,L,-11,0,0,0,N,x", false, true, L, false,
                 "x"},
        TextCase{"SpacesBeforeTextKept", "T,0,0,1,1,Arial,F,F,L,-11,0,0,0,Y,   Downloading", false,
                 false, L, true, "   Downloading"},
        TextCase{"TextCutAtComma", "T,0,0,1,1,Arial,F,F,L,-11,0,0,0,N,  one, two", false, false, L,
                 false, "  one"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(TextFields, ColourBytesKeepTheirLowBits) {
    skin::TextEntry t =
        ParseOne(skin::ReadTexts, "TEXT", "T,0,0,1,1,Arial,F,F,L,-11,256,300,-1,N,x",
                 &RecordingHandler::texts);
    // Each number is cut to its low eight bits: 256 gives 00, 300 (0x12C) gives 2C and -1 gives
    // FF. Red is the lowest byte and blue the highest of the three, hence 0x00FF2C00.
    EXPECT_EQ(t.Colour, 0x00FF2C00u);
}

TEST(TextFields, FontFaceIsCutForTheLogicalFont) {
    // The entry keeps the 40 characters of the name, while Font returns the first 31. Code that
    // compares font names has to know which of the two it holds.
    std::string face(40, 'f');
    skin::TextEntry t =
        ParseOne(skin::ReadTexts, "TEXT", "T,0,0,1,1," + face + ",TRUE,F,L,-12,0,0,0,N,x",
                 &RecordingHandler::texts);
    EXPECT_EQ(t.FontFace, face);
    EXPECT_EQ(t.Font(), (skin::SkinFont{std::string(31, 'f'), -12, 700, false}));
}

// An alignment word and what an edit field makes of it.
struct EditAlignCase {
    const char* word;
    skin::SkinAlign align;
};

class EditAlign : public testing::TestWithParam<EditAlignCase> {};

// An unknown word falls back to left here, whereas a text entry would leave its alignment empty.
TEST_P(EditAlign, OtherWordsAreLeft) {
    skin::EditEntry e =
        ParseOne(skin::ReadEditTexts, "EDITTEXT",
                 std::string("E,0,0,1,1,Arial,F,F,") + GetParam().word + ",-12,1,2,3,txt",
                 &RecordingHandler::edits);
    EXPECT_EQ(e.Align, GetParam().align) << GetParam().word;
    // The colour fields 1, 2, 3 differ, so a swap of red and blue would show: red 1 is the lowest
    // byte and blue 3 the third.
    EXPECT_EQ(e.Colour, 0x00030201u);
    EXPECT_EQ(e.Text, "txt");
}

INSTANTIATE_TEST_SUITE_P(Cases, EditAlign,
                         testing::Values(EditAlignCase{"LEFT", L}, EditAlignCase{"center", C},
                                         EditAlignCase{"Right", R}, EditAlignCase{"Justify", L}));

// ---- [SLIDERS], [SCROLLERS] and [LISTVIEWS] -----------------------------------------------

TEST(ThumbEntries, ReadThumbsAndPosition) {
    // The comma after the position adds an empty field that is not needed; 50 must still be read
    // as the position.
    skin::SliderEntry s = ParseOne(skin::ReadSliders, "SLIDERS",
                                   "SLIDER_VOL,10,20,100,12,thumb.bmp,thumbdown.bmp,H,50,",
                                   &RecordingHandler::sliders);
    EXPECT_EQ(s.Rect, (skin::SkinRect{10, 20, 110, 32}));
    EXPECT_EQ(s.Thumb, "thumb.bmp");
    EXPECT_EQ(s.ThumbPressed, "thumbdown.bmp");
    EXPECT_TRUE(s.Horizontal);
    EXPECT_EQ(s.Position, 50);
    // This entry ends at the orientation, so the position is read from the repeated last field.
    skin::ScrollerEntry r =
        ParseOne(skin::ReadScrollers, "SCROLLERS", "SCROLL_LIST,5,5,12,90,a.bmp,b.bmp,V",
                 &RecordingHandler::scrollers);
    EXPECT_FALSE(r.Horizontal);
    EXPECT_EQ(r.Position, 0);  // "V" again, which has no digits
}

struct ListCase {
    const char* name;
    // The rows start at the column count, because the fields before it are the same in each of
    // them.
    std::string tail;  // everything after the colour
    // The columns expected; their number must also be the entry's ColumnCount.
    std::vector<skin::ListColumn> columns;
    std::string scrollerName;
};

class ListColumns : public testing::TestWithParam<ListCase> {};

TEST_P(ListColumns, ReadsCountColumnsThenTheTrailingFields) {
    const ListCase& c = GetParam();
    // A list view entry has no alignment word of its own: the font height comes straight after
    // bold and italic. The alignments belong to the columns in the tail.
    skin::ListViewEntry l = ParseOne(
        skin::ReadListViews, "LISTVIEWS",
        "LIST_URL,20,40,560,120,Tahoma,FALSE,TRUE,-11,0,0,255," + c.tail, &RecordingHandler::lists);
    EXPECT_EQ(l.Rect, (skin::SkinRect{20, 40, 580, 160}));
    EXPECT_EQ(l.Font(), (skin::SkinFont{"Tahoma", -11, 400, true}));
    // The fields 0,0,255 are pure blue, which belongs in the third byte.
    EXPECT_EQ(l.Colour, 0x00FF0000u);
    // The entry's count has to match the columns stored, so for "-3" it must be 0 and not the
    // number written.
    EXPECT_EQ(l.ColumnCount, static_cast<std::int32_t>(c.columns.size()));
    EXPECT_EQ(l.Columns, c.columns);
    EXPECT_EQ(l.ScrollerName, c.scrollerName);
}

// After the count come name, width and alignment for each column, then a field that is passed
// over, then the scroller's name. An unknown alignment word centres the column. In "2,File,100"
// the fields run out after the first width, so "100" is repeated as the first alignment, as the
// whole second column and as the scroller's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListColumns,
    testing::Values(
        ListCase{"FourColumns",
                 "4,File,200,LEFT,Size,80,right,Status,120,Center,Rate,60,x,-,SCROLL_LIST,-",
                 {{"File", 200, L}, {"Size", 80, R}, {"Status", 120, C}, {"Rate", 60, C}},
                 "SCROLL_LIST"},
        ListCase{"NoDigitsGivesNone", "none,-,SCROLL_LIST,-", {}, "SCROLL_LIST"},
        ListCase{"ZeroGivesNone", "0,-,SB,-", {}, "SB"},
        ListCase{"NegativeGivesNone", "-3,-,SB,-", {}, "SB"},
        ListCase{
            "ShortEntryRepeatsLastField", "2,File,100", {{"File", 100, C}, {"100", 100, C}}, "100"},
        ListCase{"NoScrollerName", "1,File,100,L", {{"File", 100, L}}, "L"}),
    [](const testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(ListColumns, TooManyColumnsAreRefused) {
    RecordingHandler handler;
    std::string prefix = "[LISTVIEWS]\n1=L,0,0,1,1,Arial,F,F,-11,0,0,0,";
    // 1024 is the highest count accepted. One column is written out and the others are filled from
    // the repeated last field, so a short value can still ask for a great many columns.
    EXPECT_EQ(ReadIni(skin::ReadListViews, prefix + "1024,c,10,L\n", handler), "");
    ASSERT_EQ(handler.lists.size(), 1u);
    EXPECT_EQ(handler.lists[0].Columns.size(), 1024u);
    // The count is refused before columns are made for it. The same handler is used again, so its
    // list must still hold just the entry of the first call.
    EXPECT_EQ(ReadIni(skin::ReadListViews, prefix + "2147483647,c,10,L\n", handler),
              "1 item in skin file section LISTVIEWS asks for 2147483647 columns; at most 1024 "
              "are allowed");
    EXPECT_EQ(handler.lists.size(), 1u);
}

// ---- Image list ---------------------------------------------------------------------------

TEST(ImageFiles, ScreenThenThumbsEachOnce) {
    SkinIni files;
    // Two names are repeated: Disabled uses the main picture again, and both sliders share
    // thumb.png. The scrollers stand before the sliders in the file.
    skin::SkinFile file(
        files.Write("[SCREEN]\nMain=main.jpg\nMask=mask.bmp\nOver=over.jpg\nDown=down.jpg\n"
                    "Disabled=main.jpg\n"
                    "[SCROLLERS]\n1=R,0,0,1,1,sthumb.png,sthumb_down.png,V,0\n"
                    "[SLIDERS]\n1=A,0,0,1,1,thumb.png,thumb_down.png,H,0\n"
                    "2=B,0,0,1,1,thumb.png,other.png,H,0\n"));
    // A name keeps the place where it was first met, so main.jpg is not listed again for Disabled
    // and the second slider adds just other.png. Slider thumbs come before scroller thumbs,
    // following the reading order and not the file's.
    EXPECT_EQ(
        skin::SkinImageFiles(file),
        (std::vector<std::string>{"main.jpg", "mask.bmp", "over.jpg", "down.jpg", "thumb.png",
                                  "thumb_down.png", "other.png", "sthumb.png", "sthumb_down.png"}));
}

TEST(ImageFiles, BrokenSkinRaisesTheLoadMessage) {
    SkinIni files;
    // [SCREEN] is complete, so the error can come only from [LISTVIEWS], where one key is counted
    // and "1" is missing. List views add no pictures, yet their section is still read, so a skin
    // that would fail to load also fails here.
    skin::SkinFile file(
        files.Write("[SCREEN]\nMain=a\nMask=b\nOver=c\nDown=d\nDisabled=e\n[LISTVIEWS]\n2=x\n"));
    try {
        skin::SkinImageFiles(file);
        // Reached only if no error was raised, which would otherwise let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const skin::SkinError& error) {
        EXPECT_EQ(error.Message(), "1 item not specified in skin file section LISTVIEWS");
    }
}

}  // namespace
