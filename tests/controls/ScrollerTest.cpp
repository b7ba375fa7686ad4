// SPDX-License-Identifier: MIT
#include <memory>

#include "ControlFixture.h"
#include "skin/SkinError.h"

namespace {

using Change = RecordingReports::ScrollerChange;

// A vertical scroll bar at (200, 20), 12 x 200, thumb 12 x 20, range 0 ... 100: 1.8
// pixels per unit. Points are in window coordinates.
class ScrollerTest : public ControlFixture {
protected:
    // The name given by NameAfter is the one that recorded mouse moves carry. The last Settle
    // finishes pending painting, so tests start from a drawn bar with the thumb at the top.
    void SetUp() override {
        scroller = std::make_unique<controls::SkinScrollBar>(reports, true);
        ASSERT_TRUE(scroller->CreateChild(window, kRect, 3));
        scroller->SetSkin(kRect, mainSlot, thumbPath, thumbPressedPath);
        scroller->NameAfter({0, "SCROLL_URL", {}});
        scroller->SetRange(0, 100);
        reports.scrollers.push_back(scroller.get());
        host.Settle();
    }
    // Settles after moving, so that the buffer already shows the thumb at the new place when a
    // test looks at it.
    void At(int position) {
        scroller->SetScrollPos(position, true);
        host.Settle();
    }
    // Turns a height within the scroll bar into a window point, five pixels in from its left edge,
    // as the host takes window coordinates.
    gfx::Point P(int y) const { return {kRect.left + 5, kRect.top + y}; }
    int Pos() const { return scroller->GetScrollPos(); }
    // The thumb picture shown at client y.
    uint32_t ThumbPixel(int y) {
        host.Settle();
        return window.BackBuffer()->Pixel(kRect.left + 3, kRect.top + y);
    }

    static constexpr gfx::Rect kRect{200, 20, 212, 220};
    std::unique_ptr<controls::SkinScrollBar> scroller;
};

TEST_F(ScrollerTest, ThumbTravelsOnePointEightPixelsPerUnitOverTheTrackPiece) {
    // The thumb's top travels 200 - 20 = 180 pixels over 100 units. Position 50 therefore puts it
    // at 90 and its bottom at 110.
    EXPECT_DOUBLE_EQ(scroller->PixelsPerUnit, 1.8);
    At(50);
    EXPECT_EQ(scroller->GetThumbRect(), (gfx::Rect{0, 90, 12, 110}));
    EXPECT_TRUE(ShowsImage({kRect.left, kRect.top, kRect.right, kRect.top + 90}, main));
    EXPECT_EQ(CountPixels({kRect.left, kRect.top + 90, kRect.right, kRect.top + 110}, kThumb),
              12 * 20);
    EXPECT_TRUE(ShowsImage({kRect.left, kRect.top + 110, kRect.right, kRect.bottom}, main));
}

TEST_F(ScrollerTest, PressAboveTheThumbStepsOneLineUpAndReportsMovementThenRelease) {
    // The thumb lies at 9 ... 29, so a press at 3 is above it.
    At(5);
    host.Press(window, P(3));
    EXPECT_EQ(Pos(), 4);
    EXPECT_TRUE(reports.scrollerChanges.empty()) << "the press itself reports nothing";
    host.MoveMouse(window, P(4));
    host.Release(window, P(4));
    // Each change holds an index, a code and the position: code 4 for a movement with the button
    // down, 8 for the release.
    EXPECT_EQ(reports.scrollerChanges, (std::vector<Change>{{0, 4, 4}, {0, 8, 4}}));
    host.MoveMouse(window, P(6));
    ASSERT_EQ(reports.mouseMoves.size(), 1u);
    // With the button up, a movement is reported as a plain mouse move in the scroll bar's own
    // coordinates.
    EXPECT_EQ(reports.mouseMoves[0], (RecordingReports::MouseMove{"SCROLL_URL", 5, 6}));
}

TEST_F(ScrollerTest, PressOnTheThumbHoldsItUntilReleaseOrLeave) {
    At(50);
    host.Press(window, P(100));
    EXPECT_EQ(Pos(), 50);
    EXPECT_EQ(ThumbPixel(100), kThumbPressed);
    host.Release(window, P(100));
    EXPECT_EQ(ThumbPixel(100), kThumb);
    host.Press(window, P(95));
    EXPECT_EQ(ThumbPixel(100), kThumbPressed);
    // Leaving the bar drops the hold although the button is still down, and the position stays.
    host.MoveMouse(window, {20, 20});  // off the scroll bar
    EXPECT_EQ(scroller->ThumbHit, 0);
    EXPECT_EQ(ThumbPixel(100), kThumb);
    EXPECT_EQ(Pos(), 50);
}

TEST_F(ScrollerTest, HoldingBelowTheThumbRepeatsALinePerHoverTimeUntilItIsUnderThePointer) {
    host.Press(window, P(50));
    EXPECT_EQ(Pos(), 1);
    // One millisecond short of the hover time must not step yet; the next millisecond does.
    host.Advance(host::HeadlessHost::kHoverTimeMs - 1);
    EXPECT_EQ(Pos(), 1);
    host.Advance(1);
    EXPECT_EQ(Pos(), 2);
    // From 2 to 18 takes 16 steps, so 30 hover times leave plenty over and show that the
    // repetition really stops. At 17 the thumb covers 30 ... 50 with the bottom edge excluded, so
    // a pointer at 50 still needs one more line.
    host.Advance(host::HeadlessHost::kHoverTimeMs * 30);
    // Position 18 puts the thumb at 32 ... 52, under the pointer at 50.
    EXPECT_EQ(Pos(), 18);
    EXPECT_EQ(scroller->ThumbHit, 1);
    EXPECT_EQ(ThumbPixel(50), kThumbPressed);
}

TEST_F(ScrollerTest, AStepPastThePointerEndsTheRepetition) {
    scroller->SetRange(0, 4);  // 45 pixels per unit
    host.Press(window, P(70));
    EXPECT_EQ(Pos(), 1);  // thumb 45 ... 65
    host.Advance(host::HeadlessHost::kHoverTimeMs);
    EXPECT_EQ(Pos(), 2);  // thumb 90 ... 110: past the pointer
    // The thumb is now below the pointer, so the next step would be a line up. It is refused
    // because the press began with a line down; otherwise the thumb would swing between 1 and 2
    // for as long as the button is held.
    host.Advance(host::HeadlessHost::kHoverTimeMs);
    EXPECT_TRUE(scroller->StepBlocked);
    host.Advance(host::HeadlessHost::kHoverTimeMs * 10);
    EXPECT_EQ(Pos(), 2);
    EXPECT_EQ(host.Ui().NextDueMs(), -1) << "no hover is asked for any more";
}

TEST_F(ScrollerTest, DraggingDownThenUpMovesDownOnly) {
    At(50);
    host.Press(window, P(100));
    host.MoveMouse(window, P(130));
    // Each downward movement steps one line, however far the pointer went; the thumb does not jump
    // to it.
    host.MoveMouse(window, P(131));
    host.MoveMouse(window, P(20));
    host.MoveMouse(window, P(19));
    // The upward movements leave the position at 52, yet each is still reported with code 4.
    EXPECT_EQ(Pos(), 52);
    host.Release(window, P(19));
    EXPECT_EQ(reports.scrollerChanges,
              (std::vector<Change>{{0, 4, 51}, {0, 4, 52}, {0, 4, 52}, {0, 4, 52}, {0, 8, 52}}));
}

TEST_F(ScrollerTest, SecondPressOfADoubleClickStepsWithoutDragging) {
    At(50);
    host.Click(window, P(150));
    EXPECT_EQ(Pos(), 51);
    host.Press(window, P(150));  // at once, at the same place: a double click
    EXPECT_EQ(Pos(), 52);
    EXPECT_EQ(scroller->Dragging, 0);
    // Drops what the first click reported, so only the second press is judged below.
    reports.scrollerChanges.clear();
    host.MoveMouse(window, P(151));
    host.Release(window, P(151));
    // Without a drag, the movement arrives as a plain mouse move instead of code 4, but the
    // release still sends code 8.
    EXPECT_EQ(reports.scrollerChanges, (std::vector<Change>{{0, 8, 52}}));
    ASSERT_EQ(reports.mouseMoves.size(), 1u);
    EXPECT_EQ(reports.mouseMoves[0].y, 151);
}

struct CodeCase {
    const char* name;
    int start;
    // The code that began the current series, or -1 when there is none yet. A line step opposite
    // to it is refused.
    int firstCode;
    int code;
    // Counts only for codes 4 and 5, which carry a target; the other cases pass 0.
    int position;
    int expected;
    bool blocked;
};

class ScrollCodeTest : public ScrollerTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ScrollCodeTest, ApplyScrollCode) {
    const CodeCase& c = GetParam();
    // A minimum other than 0 shows that the lower limit comes from the range: Top and LineUpAtMin
    // must end at 10.
    scroller->SetRange(10, 100);
    scroller->SetScrollPos(c.start, false);
    // Set directly to stand for an earlier step, so each case needs just one call.
    scroller->FirstCode = c.firstCode;
    scroller->ApplyScrollCode(c.code, c.position, *scroller);
    EXPECT_EQ(Pos(), c.expected);
    EXPECT_EQ(scroller->StepBlocked, c.blocked);
    // The first code is stored once and then kept: ThumbTrack starts with 1 and still holds 1
    // after code 5.
    EXPECT_EQ(scroller->FirstCode, c.firstCode == -1 ? c.code : c.firstCode);
}

// The codes are those of Win32 scroll messages, 0 (line up) to 8 (end of scrolling). Only a line
// step against the first code sets the blocked flag; a step at either end of the range just leaves
// the position.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollCodeTest,
                         ::testing::Values(CodeCase{"LineUp", 50, -1, 0, 0, 49, false},
                                           CodeCase{"LineUpAtMin", 10, -1, 0, 0, 10, false},
                                           CodeCase{"LineDown", 50, -1, 1, 0, 51, false},
                                           CodeCase{"LineDownAtMax", 100, -1, 1, 0, 100, false},
                                           CodeCase{"LineUpAfterDown", 50, 1, 0, 0, 50, true},
                                           CodeCase{"LineDownAfterUp", 50, 0, 1, 0, 50, true},
                                           CodeCase{"PageUpWithoutPage", 50, -1, 2, 0, 50, false},
                                           CodeCase{"PageDownWithoutPage", 50, -1, 3, 0, 50, false},
                                           CodeCase{"ThumbPosition", 50, -1, 4, 70, 70, false},
                                           CodeCase{"ThumbTrack", 50, 1, 5, 20, 20, false},
                                           CodeCase{"Top", 50, -1, 6, 0, 10, false},
                                           CodeCase{"Bottom", 50, -1, 7, 0, 100, false},
                                           CodeCase{"EndScroll", 50, -1, 8, 0, 50, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollerTest, SetRangeWithoutRoomChangesNothing) {
    scroller->SetRange(0, 9);
    double perUnit = scroller->PixelsPerUnit;
    // An empty or reversed range is refused, and so is -5 ... 0, although its maximum is above its
    // minimum. The old range and its 180 / 9 = 20 pixels per unit must survive each call.
    for (auto [min, max] : {std::pair{0, 0}, std::pair{5, 5}, std::pair{-5, 0}, std::pair{8, 3}}) {
        scroller->SetRange(min, max);
        EXPECT_EQ(scroller->RangeMin(), 0);
        EXPECT_EQ(scroller->RangeMax(), 9);
        EXPECT_DOUBLE_EQ(scroller->PixelsPerUnit, perUnit);
    }
    EXPECT_DOUBLE_EQ(perUnit, 20.0);
}

TEST_F(ScrollerTest, MissingThumbPictureRaisesTheSkinLoadError) {
    // Needs no window, since the pictures are already loaded in SetSkin. The plain thumb picture
    // exists, so the error must name the pressed one.
    controls::SkinScrollBar other(reports, false);
    std::string missing = skinFolder.File("nothumb.bmp");
    try {
        other.SetSkin(kRect, mainSlot, thumbPath, missing);
        FAIL() << "no error";
    } catch (const skin::SkinError& error) {
        EXPECT_EQ(error.Message(), "File: " + missing + " not found!");
    }
}

}  // namespace
