// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "TestSkin.h"

namespace {

// Checks how skinned progress bars turn a position into pixels and when they draw. SetUp loads a
// dialog with a horizontal and a vertical bar; the tests then set positions and compare the
// window's buffer with the skin's pictures, the down picture showing the bar and the main picture
// its background. Where drawing at once is expected, the buffer is read without settling the host;
// where a repaint is expected, the test invalidates and settles first.
constexpr gfx::Rect kHorizontal{10, 150, 576, 160};  // 566 pixels wide

class ProgressTest : public SkinnedDialogTest {
protected:
    void SetUp() override {
        Load(
            "[PROGRESS]\n"
            "1=PROGRESS_BAR,10,150,566,10,H,Download progress\n"
            "2=PROGRESS_UP,580,20,10,100,V,\n");
        bar = dialog.ProgressBars()[0].get();
        up = dialog.ProgressBars()[1].get();
    }

    // Columns from the left that show the full bar, the rest showing the background.
    int FilledWidth() {
        // Counting stops at the first column that is not bar, and everything after it must be
        // background, so a gap or a leftover piece gives -1 instead of a plausible width. For a
        // full bar the rest is an empty rectangle, which Shows accepts.
        int filled = 0;
        while (filled < kHorizontal.Width() &&
               Shows(skin.down, {kHorizontal.left + filled, kHorizontal.top,
                                 kHorizontal.left + filled + 1, kHorizontal.bottom})) {
            ++filled;
        }
        gfx::Rect rest{kHorizontal.left + filled, kHorizontal.top, kHorizontal.right,
                       kHorizontal.bottom};
        return Shows(skin.main, rest) ? filled : -1;
    }

    controls::SkinProgressBar* bar = nullptr;
    controls::SkinProgressBar* up = nullptr;
};

// Drawn at once: the buffer holds the bar before any paint cycle runs.
TEST_F(ProgressTest, HorizontalBarFillsItsShareFromTheLeftAtOnce) {
    struct Case {
        uint32_t position;
        uint32_t maximum;
        int filled;
    };
    // Widths round down: 999 of 1000 is 565.4 pixels and fills 565.
    const Case cases[] = {
        {50, 100, 283},
        {1, 1000, 0},
        {999, 1000, 565},
        {1000, 1000, 566},
        {3'000'000'000u, 4'000'000'000u, 424},  // needs 64-bit products
    };
    for (const Case& c : cases) {
        // Going back to 0 keeps the new maximum above the position passed with it; otherwise the
        // call would change nothing.
        bar->SetPositionAndMax(0, c.maximum);
        bar->SetPosition(c.position, true);
        EXPECT_EQ(FilledWidth(), c.filled) << c.position << " of " << c.maximum;
    }
}

TEST_F(ProgressTest, PositionAboveTheMaximumShowsFullAndHoldsTheMaximum) {
    bar->SetPosition(250, true);
    EXPECT_EQ(bar->Position(), 100u);
    EXPECT_EQ(FilledWidth(), 566);
    bar->SetPosition(static_cast<uint32_t>(-1), true);
    EXPECT_EQ(bar->Position(), 100u) << "a negative value counts as greater";
}

TEST_F(ProgressTest, SamePositionDrawsNothingAndSmallerOneWithoutBackgroundLeavesTheBar) {
    bar->SetPosition(80, true);
    int presented = host.Presented();
    bar->SetPosition(80, true);
    EXPECT_EQ(host.Presented(), presented);
    // 80 of 100 is 452.8 pixels, drawn as 452; 20 is 113.2, drawn as 113 once the background is
    // painted again.
    bar->SetPosition(20, false);
    EXPECT_EQ(FilledWidth(), 452) << "the longer bar stays until the next repaint";
    bar->Invalidate(true);
    host.Settle();
    EXPECT_EQ(FilledWidth(), 113);
}

TEST_F(ProgressTest, MaximumNotAbovePositionChangesNeither) {
    bar->SetPositionAndMax(10, 10);
    EXPECT_EQ(bar->Position(), 0u);
    EXPECT_EQ(bar->Maximum(), 100u);
    bar->SetPositionAndMax(10, 50);
    EXPECT_EQ(bar->Position(), 10u);
    EXPECT_EQ(bar->Maximum(), 50u);
}

TEST_F(ProgressTest, VerticalBarFillsFromTheBottom) {
    // One pixel per unit here: 30 of 100 covers the lowest 30 rows, 90 up to 120.
    up->SetPosition(30, true);
    EXPECT_TRUE(Shows(skin.main, {580, 20, 590, 90}));
    EXPECT_TRUE(Shows(skin.down, {580, 90, 590, 120}));
}

TEST_F(ProgressTest, RepaintDrawsBackgroundAndBar) {
    bar->SetPosition(50, true);
    dialog.Invalidate(true);
    host.Settle();
    EXPECT_EQ(FilledWidth(), 283);
}

TEST_F(ProgressTest, IgnoresTheMouseAndShowsNoTooltip) {
    host.MoveMouse(dialog, {20, 155});
    host.Click(dialog, {20, 155});
    EXPECT_TRUE(dialog.log.empty());
    // The bar does have a tooltip text, but it serves only as the accessible name.
    EXPECT_EQ(host.ToolTipAt(dialog, {20, 155}), std::nullopt);
    EXPECT_EQ(FilledWidth(), 0);
}

}  // namespace

// Assistive technology sees a progress bar named by its tooltip with its position as its
// value in the range up to its maximum, and nothing it could do.
TEST_F(ProgressTest, AProgressBarTellsItsValue) {
    bar->SetPositionAndMax(0, 200);
    bar->SetPosition(50, false);
    core::AccessibleInfo info = bar->Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::ProgressBar);
    EXPECT_EQ(info.name, "Download progress");
    ASSERT_TRUE(info.value.has_value());
    // The raw position is told, not a percentage, which would be 25.
    EXPECT_EQ(info.value->current, 50);
    EXPECT_EQ(info.value->minimum, 0);
    EXPECT_EQ(info.value->maximum, 200);
    EXPECT_TRUE(info.actions.empty());
    EXPECT_FALSE(host.PerformAccessible(*bar, {core::AccessibleCommand::kClick}));
}
