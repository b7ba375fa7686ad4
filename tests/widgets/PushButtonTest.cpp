// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessHost.h"
#include "platform/widgets/PushButton.h"

namespace {

// Records how it was last asked to draw and how many clicks it completed.
class RecordingButton : public widgets::PushButton {
public:
    // Holds the state of the latest drawing only, so a test has to make sure the button was
    // redrawn before reading it.
    ItemState last;
    int draws = 0;
    int clicks = 0;

protected:
    // Copies the state and then draws the normal face, which the back buffer test needs.
    void DrawItem(gfx::Canvas& canvas, const ItemState& state) override {
        last = state;
        ++draws;
        PushButton::DrawItem(canvas, state);
    }
    void OnClicked() override { ++clicks; }
};

class PushButtonTest : public ::testing::Test {
protected:
    // The button covers 10 to 60 across and 10 to 40 down. The tests use (20, 20) as a point
    // inside it and (100, 80) as one outside it but still in the window.
    void SetUp() override {
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), {0, 0, 200, 100}));
        top.Show(true);
        ASSERT_TRUE(button.CreateChild(top, {10, 10, 60, 40}));
        host.Activate(&top);
    }

    host::HeadlessHost host;
    core::Window top;
    RecordingButton button;
};

TEST_F(PushButtonTest, PressShowsSelectedAndCapturesUntilRelease) {
    host.Press(top, {20, 20});
    // Read straight after the press with no `Settle` between, so the press itself must bring about
    // the redraw.
    EXPECT_TRUE(button.last.selected);
    EXPECT_TRUE(button.HasCapture());
    EXPECT_TRUE(button.HasFocus());
    host.Release(top, {20, 20});
    EXPECT_FALSE(button.last.selected);
    EXPECT_FALSE(button.HasCapture());
    EXPECT_EQ(button.clicks, 1);
}

// The pressed look follows the pointer in and out; only a release inside clicks.
TEST_F(PushButtonTest, PressedLookFollowsThePointerAndOutsideReleaseDoesNotClick) {
    struct Case {
        gfx::Point release;
        int clicks;
    };
    for (const Case& c : {Case{{20, 20}, 1}, Case{{100, 80}, 0}}) {
        // Both cases share one button, so the count starts afresh for each.
        button.clicks = 0;
        host.Press(top, {20, 20});
        host.MoveMouse(top, {100, 80});
        EXPECT_FALSE(button.IsPressed());
        EXPECT_TRUE(button.HasCapture()) << "the capture stays for the whole press";
        // Coming back inside brings the pressed look back, as the press is still going on. Only
        // the place of the release then decides: (20, 20) clicks and (100, 80) does not.
        host.MoveMouse(top, {30, 30});
        EXPECT_TRUE(button.IsPressed());
        host.MoveMouse(top, c.release);
        host.Release(top, c.release);
        EXPECT_EQ(button.clicks, c.clicks);
        EXPECT_FALSE(button.IsPressed());
    }
}

TEST_F(PushButtonTest, LosingTheCaptureEndsThePressWithoutClick) {
    host.Press(top, {20, 20});
    // Deactivating the window takes the capture away in mid-press. The release that follows is
    // over the button but has no press to complete.
    host.Activate(nullptr);
    EXPECT_FALSE(button.IsPressed());
    host.Release(top, {20, 20});
    EXPECT_EQ(button.clicks, 0);
}

TEST_F(PushButtonTest, DisabledButtonDrawsDisabledAndTakesNoPress) {
    button.Enable(false);
    // The button must be redrawn before `last` can show the disabled state.
    host.Settle();
    EXPECT_TRUE(button.last.disabled);
    host.Press(top, {20, 20});
    host.Release(top, {20, 20});
    EXPECT_EQ(button.clicks, 0);
    EXPECT_FALSE(button.last.selected);
    button.Enable(true);
    host.Settle();
    EXPECT_FALSE(button.last.disabled);
}

TEST_F(PushButtonTest, DefaultFaceIsPaintedIntoTheBackBuffer) {
    host.Settle();
    // A pixel two in from the button's corner, so it belongs to the face or its edge and not to
    // the window around it.
    uint32_t normal = top.BackBuffer()->Pixel(12, 12);
    host.Press(top, {20, 20});
    EXPECT_NE(top.BackBuffer()->Pixel(12, 12), normal);
    host.Release(top, {20, 20});
    EXPECT_EQ(top.BackBuffer()->Pixel(12, 12), normal);
}

}  // namespace

// Assistive technology sees a push button offering "click", which clicks an enabled
// button and nothing else.
TEST_F(PushButtonTest, ClickThroughAccessibilityClicksAnEnabledButtonOnly) {
    button.SetText("Go");
    core::AccessibleInfo info = button.Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::PushButton);
    EXPECT_EQ(info.name, "Go");
    EXPECT_EQ(info.actions, std::vector<std::string>{core::AccessibleCommand::kClick});
    EXPECT_TRUE(host.PerformAccessible(button, {core::AccessibleCommand::kClick}));
    EXPECT_EQ(button.clicks, 1);
    // A command the button does not offer is refused, so the count stays at 1.
    EXPECT_FALSE(host.PerformAccessible(button, {core::AccessibleCommand::kToggle}));
    button.Enable(false);
    EXPECT_FALSE(button.Accessible().states.enabled);
    // Disabling blocks this way in as it blocks the pointer: the command reports false and no
    // click is counted.
    EXPECT_FALSE(host.PerformAccessible(button, {core::AccessibleCommand::kClick}));
    EXPECT_EQ(button.clicks, 1);
}
