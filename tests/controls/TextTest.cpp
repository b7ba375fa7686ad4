// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSkin.h"
#include "platform/gfx/Font.h"

namespace {

// Labels: a one-line one per alignment, a two-line one, and a scrolling one.
class TextTest : public SkinnedDialogTest {
protected:
    // The labels sit clear of each other on the 600 x 200 skin, so the pixels of one rectangle
    // depend on one label. The last entry differs from the others in its Y field and is the one
    // the scrolling tests use.
    void SetUp() override {
        Load(
            "[TEXT]\n"
            "1=TEXT_LEFT,10,40,200,16,DejaVu Sans,FALSE,FALSE,LEFT,-12,255,255,255,N,Hi\n"
            "2=TEXT_CENTRE,10,60,200,16,DejaVu Sans,FALSE,FALSE,CENTER,-12,255,255,255,N,Hi\n"
            "3=TEXT_RIGHT,10,80,200,16,DejaVu Sans,FALSE,FALSE,RIGHT,-12,255,255,255,N,Hi\n"
            "4=TEXT_WRAP,220,40,60,32,DejaVu Sans,FALSE,FALSE,LEFT,-12,255,255,255,N,"
            "aaa bbb ccc ddd eee fff ggg\n"
            "5=TEXT_MARQUEE,300,40,100,16,DejaVu Sans,FALSE,FALSE,RIGHT,-12,255,255,255,Y,Go\n");
        // Sections count from 1 and Texts() from 0, so entry 5 is element 4. The pointer is
        // borrowed: the dialog goes on owning the label.
        marquee = dialog.Texts()[4].get();
    }

    // Columns of the label's rectangle where the text changed the background.
    std::pair<int, int> InkColumns(const gfx::Rect& rect) {
        // A result of -1 for both means no ink was found. A lower-bound check on the first column
        // then fails, so a blank label cannot pass as an aligned one.
        int first = -1;
        int last = -1;
        for (int x = rect.left; x < rect.right; ++x) {
            // One column at a time over the full label height; right is exclusive, so x to x + 1
            // is a single pixel column.
            if (Differs(skin.main, {x, rect.top, x + 1, rect.bottom}) > 0) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return {first, last};
    }
    // ASCII only, so the length is the same in bytes and in characters.
    std::string Text(int length) const { return std::string(length, 'x'); }

    controls::SkinLabel* marquee = nullptr;
};

TEST_F(TextTest, AlignmentPlacesTheTextInItsLabel) {
    struct Case {
        gfx::Rect rect;
        int from;
        int to;
    };
    // Each range is where "Hi" may leave ink in a label spanning x 10 to 210: near the left edge,
    // 20 pixels either side of the middle at 110, or within the last 30 pixels.
    const Case cases[] = {
        {{10, 40, 210, 56}, 10, 40},
        {{10, 60, 210, 76}, 90, 130},
        {{10, 80, 210, 96}, 180, 210},
    };
    for (const Case& c : cases) {
        auto [first, last] = InkColumns(c.rect);
        EXPECT_GE(first, c.from) << c.rect.top;
        EXPECT_LE(last, c.to) << c.rect.top;
    }
}

TEST_F(TextTest, LongTextWrapsAtWordsAndIsClippedToTheLabel) {
    // The label covers y 40 to 72, so ink from y 56 down can only come from a line below the
    // first.
    EXPECT_GT(Differs(skin.main, {220, 56, 280, 72}), 0) << "a second line";
    EXPECT_TRUE(Shows(skin.main, {220, 72, 300, 100})) << "nothing below the label";
    EXPECT_TRUE(Shows(skin.main, {280, 40, 300, 72})) << "nothing right of it";
}

TEST_F(TextTest, ScrollsOnlyWhenLongerThanVisibleChars) {
    int visible = marquee->VisibleChars();
    // The threshold is twice the label's width divided by the width of a "W", rounded down. With a
    // "W" 11 pixels wide, the 100-pixel label would give 200 / 11 = 18.
    EXPECT_EQ(visible, 100 * 2 / gfx::Font().TextWidth("W"));
    // A text of exactly the threshold length stays still; one more character starts the timer.
    marquee->SetText(Text(visible));
    EXPECT_FALSE(marquee->IsTimerRunning());
    host.Advance(controls::MarqueeLabel::kStepMs);
    EXPECT_EQ(marquee->ScrollOffset(), 0);
    marquee->SetText(Text(visible + 1));
    EXPECT_TRUE(marquee->IsTimerRunning());
    host.Advance(controls::MarqueeLabel::kStepMs);
    EXPECT_EQ(marquee->ScrollOffset(), 1);
}

TEST_F(TextTest, MarqueeStepsOneCharacterPer150MsAndComesRound) {
    // Ten distinct letters make each step visible in ShownText(), and the padding pushes the
    // length past the scrolling threshold.
    std::string text = "ABCDEFGHIJ" + Text(marquee->VisibleChars());
    int length = static_cast<int>(text.size());
    marquee->SetText(text);
    host.Settle();
    EXPECT_EQ(marquee->ShownText(), text) << "longer than the label: no copy appended yet";
    // Stopping one millisecond short and then adding it pins the first step to the full interval.
    host.Advance(controls::MarqueeLabel::kStepMs - 1);
    EXPECT_EQ(marquee->ScrollOffset(), 0);
    host.Advance(1);
    EXPECT_EQ(marquee->ScrollOffset(), 1);
    EXPECT_EQ(marquee->ShownText().substr(0, 9), "BCDEFGHIJ");
    // One step is already done, so length - 1 more bring the offset to length, where the original
    // text has moved out completely.
    host.Advance(static_cast<int64_t>(length - 1) * controls::MarqueeLabel::kStepMs);
    EXPECT_EQ(marquee->ScrollOffset(), length);
    // Three blanks separate the text from its repetition.
    EXPECT_EQ(marquee->ShownText().substr(0, 6), "   ABC") << "the first appended copy";
    // The offset runs from 0 to length and then returns to 0, so a full round takes length + 1
    // steps.
    host.Advance(controls::MarqueeLabel::kStepMs);
    EXPECT_EQ(marquee->ScrollOffset(), 0);
}

// The marquee steps by what a reader sees as one character: a two- or three-byte UTF-8
// sequence, or a letter with its combining mark, moves as one. It used to step through
// bytes, showing replacement boxes at every other step.
TEST_F(TextTest, MarqueeStepsByCharactersNotBytes) {
    // Two letters of two bytes, one sign of three, an "e" followed by the two-byte combining acute
    // accent, and a plain letter: 11 bytes, but five characters.
    const std::vector<std::string> characters = {"\xC3\x84", "\xC3\xA4", "\xE2\x82\xAC",
                                                 "e\xCC\x81", "x"};
    std::string text;
    for (const std::string& character : characters) {
        text += character;
    }
    marquee->SetText(text + Text(marquee->VisibleChars()));
    host.Settle();
    for (size_t step = 0; step < characters.size(); ++step) {
        const std::string shown = marquee->ShownText();
        // A step that landed inside a sequence would leave a stray continuation byte at the front,
        // which fails validation.
        EXPECT_TRUE(g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr))
            << step;
        EXPECT_EQ(shown.substr(0, characters[step].size()), characters[step]) << step;
        host.Advance(controls::MarqueeLabel::kStepMs);
    }
    // The offset counts characters; counted in bytes it would be 11.
    EXPECT_EQ(marquee->ScrollOffset(), 5);
}

TEST_F(TextTest, MarqueeRepaintsAtEachStep) {
    // The leading letters and blanks differ in shape, so moving by one character changes pixels. A
    // run of equal letters could look the same after a step.
    marquee->SetText("WWW MMM " + Text(marquee->VisibleChars()));
    host.Settle();
    // This has to be an object and not a reference: Buffer() returns the live back buffer, which
    // would show no difference from itself.
    gfx::Bitmap before = Buffer();
    host.Advance(controls::MarqueeLabel::kStepMs);
    EXPECT_GT(Differs(before, {300, 40, 400, 56}), 0);
}

TEST_F(TextTest, ATextThatFitsStopsTheMarqueeAndUsesTheAlignment) {
    marquee->SetText(Text(marquee->VisibleChars() + 5));
    host.Advance(3 * controls::MarqueeLabel::kStepMs);
    marquee->SetText("Go");
    EXPECT_FALSE(marquee->IsTimerRunning());
    // Three more intervals pass to show that no leftover timer moves the short text.
    host.Advance(3 * controls::MarqueeLabel::kStepMs);
    EXPECT_EQ(marquee->ScrollOffset(), 0);
    auto [first, last] = InkColumns({300, 40, 400, 56});
    // The label ends at x 400, so ink starting at 370 or later means the text is back at the right
    // edge instead of at the scrolling position.
    EXPECT_GE(first, 370) << "right-aligned again";
}

TEST_F(TextTest, EmptyTextShowsTheBackgroundAndNeverScrolls) {
    marquee->SetText("");
    host.Settle();
    EXPECT_FALSE(marquee->IsTimerRunning());
    EXPECT_TRUE(Shows(skin.main, {300, 40, 400, 56}));
}

TEST_F(TextTest, ClicksAndMovementsAreReportedButDoNotChangeTheLook) {
    host.Settle();
    gfx::Bitmap before = Buffer();
    // Positions are logged relative to the label's corner at 10,40: 15,45 becomes 5,5, and 500,150
    // becomes 490,110 although it lies outside the label.
    host.MoveMouse(dialog, {15, 45});
    host.Press(dialog, {15, 45});
    host.MoveMouse(dialog, {500, 150});
    host.Release(dialog, {500, 150});
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"move:TEXT_LEFT:5,5", "move:TEXT_LEFT:490,110",
                                                    "text:TEXT_LEFT"}))
        << "the label holds the capture during the press, so the release outside clicks";
    EXPECT_TRUE(Shows(before, {10, 40, 210, 56}));
}

}  // namespace

// Assistive technology reads a label by its whole text, also while the marquee shows a
// part of it; a live label's every new text is announced.
TEST_F(TextTest, ALabelIsReadByItsWholeTextAndALiveOneAnnouncesItsChanges) {
    marquee->SetText(Text(40));
    core::AccessibleInfo info = marquee->Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::Label);
    EXPECT_EQ(info.name, Text(40));
    EXPECT_EQ(info.text, Text(40));
    EXPECT_FALSE(info.live);
    EXPECT_TRUE(info.actions.empty());
    EXPECT_TRUE(host.Announcements().empty());

    // The first label is not live until SetLive. Both later texts are announced, the empty one
    // included, while the marquee's change above announced nothing.
    controls::SkinLabel& status = *dialog.Texts()[0];
    status.SetLive(true);
    status.SetText("Downloading...");
    status.SetText("");
    EXPECT_TRUE(status.Accessible().live);
    EXPECT_EQ(host.Announcements(), (std::vector<std::string>{"Downloading...", ""}));
}
