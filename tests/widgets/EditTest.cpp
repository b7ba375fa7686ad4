// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/widgets/Edit.h"

namespace {

using core::MK_CONTROL;
using core::MK_SHIFT;

// A top-level window holding one edit field that has the focus.
class EditTest : public ::testing::Test {
protected:
    // Has to run before anything else in a test, as `edit` is null until then. Alignment and
    // password mode are constructor arguments, which is why the field is made here and not as a
    // plain member.
    void Make(gfx::TextAlign align = gfx::TextAlign::Left, bool password = false,
              gfx::Rect rect = {10, 5, 130, 25}) {
        edit = std::make_unique<widgets::Edit>(align, password);
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), {0, 0, 200, 40}));
        top.Show(true);
        ASSERT_TRUE(edit->CreateChild(top, rect));
        host.Activate(&top);
        edit->SetFocus();
        host.Settle();
    }
    // `keys` carries the modifier flags, such as MK_SHIFT. The host is settled before returning,
    // so callers can check the field at once.
    void Key(int key, unsigned keys = 0) {
        host.Ui().KeyDown(key, keys);
        host.Settle();
    }
    // Leftmost and rightmost columns of the field that hold text-coloured pixels.
    std::pair<int, int> InkColumns() {
        // Columns count from the field's left edge, and {-1, -1} means that the field is all
        // white. Any pixel that is not white counts, a caret or a highlighted selection too, so
        // callers must get rid of both first.
        host.Settle();
        const gfx::Bitmap& buffer = *top.BackBuffer();
        gfx::Rect r = edit->WindowRect();
        int first = -1, last = -1;
        for (int x = r.left; x < r.right; ++x) {
            for (int y = r.top; y < r.bottom; ++y) {
                if (buffer.Pixel(x, y) != 0xffffffffu) {
                    // The columns are walked from left to right: `first` is set once, while `last`
                    // is overwritten until the rightmost inked column.
                    first = first < 0 ? x - r.left : first;
                    last = x - r.left;
                }
            }
        }
        return {first, last};
    }

    // Members are destroyed in reverse order, so the field goes before its parent window and the
    // window before the host.
    host::HeadlessHost host;
    core::Window top;
    std::unique_ptr<widgets::Edit> edit;
};

// With a key set, `text` is ignored; with key 0, `keys` is ignored.
struct KeyStep {
    int key;  // 0: type `text`
    unsigned keys;
    std::string text;
};
// The selection is given lower end first, whichever way it was made: Shift+Left twice from 4
// leaves the caret at 2 and the selection at 2 to 4. With nothing selected both ends equal the
// caret.
struct EditingCase {
    std::string name;
    std::vector<KeyStep> steps;
    std::string text;
    size_t caret;
    size_t selFirst, selLast;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EditingTest : public EditTest, public ::testing::WithParamInterface<EditingCase> {};

TEST_P(EditingTest, KeysAndTypingGiveTextCaretAndSelection) {
    Make();
    for (const KeyStep& step : GetParam().steps) {
        if (step.key == 0) {
            host.Type(step.text);
        } else {
            Key(step.key, step.keys);
        }
    }
    EXPECT_EQ(edit->Text(), GetParam().text);
    EXPECT_EQ(edit->Caret(), GetParam().caret);
    EXPECT_EQ(edit->Selection(), std::make_pair(GetParam().selFirst, GetParam().selLast));
}

// The escapes are UTF-8: \xc3\xa9 is one character of two bytes and \xe2\x82\xac one of three.
// Left and Backspace must pass over the whole sequence, or the text would be left with a broken
// character.
const std::vector<EditingCase> kEditingCases = {
    {"Typing", {{0, 0, "abc"}}, "abc", 3, 3, 3},
    {"InsertInTheMiddle", {{0, 0, "ac"}, {core::VK_LEFT, 0, ""}, {0, 0, "b"}}, "abc", 2, 2, 2},
    {"Backspace", {{0, 0, "abc"}, {core::VK_BACK, 0, ""}}, "ab", 2, 2, 2},
    {"DeleteAtHome",
     {{0, 0, "abc"}, {core::VK_HOME, 0, ""}, {core::VK_DELETE, 0, ""}},
     "bc",
     0,
     0,
     0},
    {"BackspaceAtStartDoesNothing",
     {{0, 0, "ab"}, {core::VK_HOME, 0, ""}, {core::VK_BACK, 0, ""}},
     "ab",
     0,
     0,
     0},
    {"ShiftSelectsLeft",
     {{0, 0, "abcd"}, {core::VK_LEFT, MK_SHIFT, ""}, {core::VK_LEFT, MK_SHIFT, ""}},
     "abcd",
     2,
     2,
     4},
    {"TypingReplacesSelection",
     {{0, 0, "abcd"}, {core::VK_HOME, MK_SHIFT, ""}, {0, 0, "x"}},
     "x",
     1,
     1,
     1},
    {"SelectAllThenDelete",
     {{0, 0, "abcd"}, {'A', MK_CONTROL, ""}, {core::VK_DELETE, 0, ""}},
     "",
     0,
     0,
     0},
    {"ShiftEndFromHome",
     {{0, 0, "abc"}, {core::VK_HOME, 0, ""}, {core::VK_END, MK_SHIFT, ""}},
     "abc",
     3,
     0,
     3},
    {"ControlCharactersAreNotText", {{0, 0, "a\tb\x7f"}}, "ab", 2, 2, 2},
    {"MultiByteCharacterIsOneStep",
     {{0, 0, "x\xc3\xa9y"}, {core::VK_LEFT, 0, ""}, {core::VK_LEFT, 0, ""}},
     "x\xc3\xa9y",
     1,
     1,
     1},
    {"BackspaceRemovesAWholeCharacter",
     {{0, 0, "x\xe2\x82\xac"}, {core::VK_BACK, 0, ""}},
     "x",
     1,
     1,
     1},
};

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, EditingTest, ::testing::ValuesIn(kEditingCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(EditTest, ClipboardCopyCutAndPasteGoThroughTheHost) {
    Make();
    host.Type("hello world");
    // Two steps left from the end at 11 select 9 to 11, "ld". Copying leaves the selection in
    // place, so the cut below takes the same two characters.
    Key(core::VK_LEFT, MK_SHIFT);
    Key(core::VK_LEFT, MK_SHIFT);
    Key('C', MK_CONTROL);
    EXPECT_EQ(host.ClipboardText(), "ld");
    Key('X', MK_CONTROL);
    EXPECT_EQ(edit->Text(), "hello wor");
    Key(core::VK_HOME);
    Key('V', MK_CONTROL);
    EXPECT_EQ(edit->Text(), "ldhello wor");
    // The first paste left the caret at 2, after "ld". Shift+Insert pastes "one" there, which
    // moves the caret to 5.
    host.SetClipboardText("one\ntwo");
    Key(core::VK_INSERT, MK_SHIFT);
    EXPECT_EQ(edit->Text(), "ldonehello wor") << "only the first line is pasted";
    EXPECT_EQ(edit->Caret(), 5u);
}

TEST_F(EditTest, PasswordFieldShowsStarsAndKeepsItsTextOffTheClipboard) {
    Make(gfx::TextAlign::Left, true);
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the "c" of "cret" would be read as part of \xa9.
    host.Type(
        "s\xc3\xa9"
        "cret");
    // A known text on the clipboard shows that neither copy nor cut wrote to it. The cut must not
    // remove the field's text either.
    host.SetClipboardText("before");
    Key('A', MK_CONTROL);
    Key('C', MK_CONTROL);
    Key('X', MK_CONTROL);
    EXPECT_EQ(host.ClipboardText(), "before");
    EXPECT_EQ(edit->Text(),
              "s\xc3\xa9"
              "cret");
    edit->SetFocus();
    // End drops the selection left by Ctrl+A, whose highlight would otherwise count as ink.
    Key(core::VK_END);
    top.SetFocus();  // no caret in the picture
    auto [first, last] = InkColumns();
    // The text has six characters in seven bytes, so one star per byte would come out too wide.
    int stars = edit->Font().TextWidth("******");
    EXPECT_NEAR(first, widgets::Edit::kMargin, 1) << "text starts at the margin";
    EXPECT_NEAR(last - first + 1, stars, 2) << "six stars for six characters";
}

TEST_F(EditTest, LongTextScrollsToKeepTheCaretInViewAndBack) {
    Make();
    std::string longText(60, 'w');
    host.Type(longText);
    int area = edit->WindowRect().Width() - 2 * widgets::Edit::kMargin;
    int width = edit->Font().TextWidth(longText);
    // The offsets below only make sense for a text wider than the area. With a text of 300 pixels
    // in an area of 110, the end is in view at an offset of 190.
    ASSERT_GT(width, area);
    EXPECT_EQ(edit->ScrollOffset(), width - area);
    Key(core::VK_HOME);
    EXPECT_EQ(edit->ScrollOffset(), 0);
    Key(core::VK_END);
    EXPECT_EQ(edit->ScrollOffset(), width - area);
    // New text puts the caret back at the start, so the old offset must go too, or a short text
    // would be scrolled out of view.
    edit->SetText("short");
    EXPECT_EQ(edit->ScrollOffset(), 0);
    EXPECT_EQ(edit->Caret(), 0u);
}

class EditAlignTest : public EditTest, public ::testing::WithParamInterface<gfx::TextAlign> {};

TEST_P(EditAlignTest, TextThatFitsIsAligned) {
    Make(GetParam());
    edit->SetText("Mm");
    // Takes the focus off the field so that its caret is not measured as ink.
    top.SetFocus();
    auto [first, last] = InkColumns();
    int width = edit->Font().TextWidth("Mm");
    int area = edit->WindowRect().Width() - 2 * widgets::Edit::kMargin;
    int left = widgets::Edit::kMargin;
    // `left` is where the text should begin. With an area of 110 and a text of 20, centring adds
    // 45 to the margin and right alignment adds 90. The checks allow a few pixels because glyphs
    // need not fill their advance width.
    if (GetParam() == gfx::TextAlign::Center) {
        left += (area - width) / 2;
    } else if (GetParam() == gfx::TextAlign::Right) {
        left += area - width;
    }
    EXPECT_NEAR(first, left, 1);
    EXPECT_NEAR(last, left + width - 1, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditAlignTest,
                         ::testing::Values(gfx::TextAlign::Left, gfx::TextAlign::Center,
                                           gfx::TextAlign::Right));

TEST_F(EditTest, PointerPlacesTheCaretAndDragSelects) {
    Make();
    edit->SetText("abcdef");
    gfx::Rect r = edit->WindowRect();
    int y = r.top + 5;
    // Measuring the prefix gives the x of the boundary after "c", where a press puts the caret at
    // 3; the boundary after "e" stands for 5.
    int afterC = r.left + widgets::Edit::kMargin + edit->Font().TextWidth("abc");
    int afterE = r.left + widgets::Edit::kMargin + edit->Font().TextWidth("abcde");
    host.Press(top, {afterC, y});
    EXPECT_EQ(edit->Caret(), 3u);
    host.MoveMouse(top, {afterE, y});
    host.Release(top, {afterE, y});
    EXPECT_EQ(edit->Selection(), std::make_pair(size_t{3}, size_t{5}));
    // At x 160 the click is still inside the 200 pixel window but beyond the field, which ends at
    // 130.
    host.Click(top, {r.right + 30, y});  // outside: nothing changes
    EXPECT_EQ(edit->Selection(), std::make_pair(size_t{3}, size_t{5}));
    EXPECT_FALSE(edit->HasCapture());
}

TEST_F(EditTest, DisabledFieldTakesNoInputAndHasAGreyBackground) {
    Make();
    edit->SetText("ab");
    edit->Enable(false);
    // The field had the focus when it was disabled, so this checks that input is refused and not
    // merely sent elsewhere.
    host.Type("x");
    Key(core::VK_BACK);
    EXPECT_EQ(edit->Text(), "ab");
    host.Settle();
    gfx::Rect r = edit->WindowRect();
    // A pixel near the top right corner is clear of the left-aligned text and shows the bare
    // background.
    EXPECT_EQ(top.BackBuffer()->Pixel(r.right - 2, r.top + 1),
              gfx::ToArgb(gfx::Rgb(240, 240, 240)));
    edit->Enable(true);
    host.Settle();
    EXPECT_EQ(top.BackBuffer()->Pixel(r.right - 2, r.top + 1), 0xffffffffu);
}

}  // namespace

// Assistive technology sees an editable text holding the field's text, unless the field
// hides it as a password; a disabled field is not editable.
TEST_F(EditTest, AnEditableTextHoldingTheFieldsText) {
    Make();
    edit->SetText("/home/anna");
    core::AccessibleInfo info = edit->Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::Text);
    EXPECT_EQ(info.text, "/home/anna");
    EXPECT_EQ(info.name, "") << "the text is no name";
    EXPECT_TRUE(info.states.editable);
    // Only the editable state is checked here; it has to follow `Enable` on a new query, as `info`
    // is a snapshot.
    edit->Enable(false);
    EXPECT_FALSE(edit->Accessible().states.editable);
}

TEST_F(EditTest, APasswordFieldTellsNoText) {
    Make(gfx::TextAlign::Left, true);
    edit->SetText("secret");
    // The answer is empty and not a row of stars, so not even the length of the password is told.
    EXPECT_EQ(edit->Accessible().text, "");
}
