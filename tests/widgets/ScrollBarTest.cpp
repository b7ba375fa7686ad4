// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/widgets/ScrollBar.h"

namespace {

// Checks that a scroll bar keeps its position inside its range, with no host or window needed.
// Each RangeCase sets a range and then a position, and expects the same numbers from the getters
// and from the accessible value. The last test narrows the range after the position was set.
struct RangeCase {
    int min, max, position;
    int expectedMin, expectedMax, expectedPosition;
};

class ScrollBarRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ScrollBarRangeTest, PositionStaysInsideTheRange) {
    const RangeCase& c = GetParam();
    widgets::ScrollBar bar(true);
    bar.SetScrollRange(c.min, c.max, false);
    bar.SetScrollPos(c.position, false);
    EXPECT_EQ(bar.RangeMin(), c.expectedMin);
    EXPECT_EQ(bar.RangeMax(), c.expectedMax);
    EXPECT_EQ(bar.GetScrollPos(), c.expectedPosition);
    // A reader hears a scroll bar with the same value and range.
    core::AccessibleInfo info = bar.Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::ScrollBar);
    ASSERT_TRUE(info.value.has_value());
    EXPECT_EQ(info.value->current, c.expectedPosition);
    EXPECT_EQ(info.value->minimum, c.expectedMin);
    EXPECT_EQ(info.value->maximum, c.expectedMax);
}

// A maximum below the minimum is raised to it: 7 to 2 becomes 7 to 7, which leaves 7 as the only
// position.
INSTANTIATE_TEST_SUITE_P(Cases, ScrollBarRangeTest,
                         ::testing::Values(RangeCase{0, 100, 50, 0, 100, 50},
                                           RangeCase{0, 100, 101, 0, 100, 100},
                                           RangeCase{10, 20, 3, 10, 20, 10},
                                           RangeCase{5, 5, 9, 5, 5, 5},
                                           RangeCase{7, 2, 4, 7, 7, 7}));

TEST(ScrollBarTest, NarrowingTheRangePullsThePositionInAndAnswersThePreviousOne) {
    widgets::ScrollBar bar(false);
    EXPECT_FALSE(bar.IsVertical());
    // The call returns the position before the change, here the initial 0.
    EXPECT_EQ(bar.SetScrollPos(80, false), 0);
    // 80 lies outside the new range and is pulled to 9, which the next call returns as the
    // previous position.
    bar.SetScrollRange(0, 9, false);
    EXPECT_EQ(bar.GetScrollPos(), 9);
    EXPECT_EQ(bar.SetScrollPos(3, false), 9);
    EXPECT_EQ(bar.PageSize(), 0) << "nobody sets a page: page steps do not move";
    // A negative page size ends up as 0.
    bar.SetPageSize(-4);
    EXPECT_EQ(bar.PageSize(), 0);
}

}  // namespace
