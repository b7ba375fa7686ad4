// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/widgets/Trackbar.h"

namespace {

using widgets::Trackbar;

// Checks a trackbar's thumb geometry, paging and dragging through pointer events on a headless
// host. The bar is sized so that one pixel of travel is one position, which lets pointer
// coordinates be read as positions. Paging repeats on a timer, which the test drives with
// `Advance` instead of waiting.
class TrackbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), {0, 0, 300, 300}));
        top.Show(true);
        // 111 pixels long: 100 pixels of travel, one per position.
        ASSERT_TRUE(bar.CreateChild(top, {0, 0, 111, 20}));
        host.Activate(&top);
        host.Settle();
    }

    host::HeadlessHost host;
    core::Window top;
    Trackbar bar;
};

TEST_F(TrackbarTest, PositionIsClampedToTheRangeAndMovesTheThumb) {
    struct Case {
        int set;
        int position;
        gfx::Rect thumb;
    };
    // The thumb is 11 pixels long, so position p puts it at p to p + 11. Positions outside the
    // range are clamped: 150 gives 100 and -5 gives 0.
    const Case cases[] = {
        {0, 0, {0, 0, 11, 20}},        {50, 50, {50, 0, 61, 20}}, {100, 100, {100, 0, 111, 20}},
        {150, 100, {100, 0, 111, 20}}, {-5, 0, {0, 0, 11, 20}},
    };
    for (const Case& c : cases) {
        bar.SetPosition(c.set, true);
        EXPECT_EQ(bar.Position(), c.position) << c.set;
        EXPECT_EQ(bar.ThumbRect(), c.thumb) << c.set;
        // A reader hears a slider with its value in its range.
        core::AccessibleInfo info = bar.Accessible();
        EXPECT_EQ(info.role, core::AccessibleRole::Slider);
        ASSERT_TRUE(info.value.has_value());
        EXPECT_EQ(info.value->current, c.position) << c.set;
        EXPECT_EQ(std::make_pair(info.value->minimum, info.value->maximum),
                  std::make_pair(0.0, 100.0));
    }
}

TEST_F(TrackbarTest, VerticalThumbRunsDownTheWindow) {
    // The window is made 111 high so that the travel is again 100 pixels, now downwards.
    bar.Move({0, 0, 20, 111});
    bar.SetVertical(true);
    bar.SetPosition(30, true);
    EXPECT_EQ(bar.ThumbRect(), (gfx::Rect{0, 30, 20, 41}));
}

TEST_F(TrackbarTest, TrackPressPagesTowardThePointerUntilItIsReached) {
    bar.SetPosition(0, true);
    host.Press(top, {95, 10});
    EXPECT_EQ(bar.Position(), 20) << "one page at the press";
    EXPECT_TRUE(bar.HasCapture());
    host.Advance(Trackbar::kRepeatMs);
    EXPECT_EQ(bar.Position(), 40);
    // Paging goes on through 60 and 80, where the thumb ends at 91, still short of the pointer at
    // 95. The next page reaches 100, past the pointer, and the remaining ticks must not page back.
    host.Advance(10 * Trackbar::kRepeatMs);
    EXPECT_EQ(bar.Position(), 100) << "paging stops once the thumb has passed the pointer";
    host.Release(top, {95, 10});
    EXPECT_FALSE(bar.HasCapture());

    bar.SetPosition(100, true);
    host.Press(top, {5, 10});
    EXPECT_EQ(bar.Position(), 80) << "a page back toward a pointer before the thumb";
    host.Release(top, {5, 10});
    host.Advance(10 * Trackbar::kRepeatMs);
    EXPECT_EQ(bar.Position(), 80) << "paging ends with the release";
}

TEST_F(TrackbarTest, DraggingTheThumbFollowsThePointer) {
    bar.SetPosition(10, true);
    host.Press(top, {15, 10});  // 5 pixels into the thumb at 10..21
    EXPECT_EQ(bar.Position(), 10);
    // The grip 5 pixels into the thumb is kept: 45 - 5 = 40. The y of 200 is far off the bar and
    // does not matter during a drag.
    host.MoveMouse(top, {45, 200});
    EXPECT_EQ(bar.Position(), 40);
    // 5 pixels less than -50 is before the range and clamps to 0; 250 clamps to 100 in the same
    // way.
    host.MoveMouse(top, {-50, 10});
    EXPECT_EQ(bar.Position(), 0);
    host.MoveMouse(top, {250, 10});
    EXPECT_EQ(bar.Position(), 100);
    host.Release(top, {250, 10});
    host.MoveMouse(top, {30, 10});
    EXPECT_EQ(bar.Position(), 100) << "no drag after the release";
}

}  // namespace
