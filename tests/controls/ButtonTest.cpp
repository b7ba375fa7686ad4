// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TestSkin.h"

namespace {

// Rectangles here are left, top, right and bottom, while the skin text in SetUp gives left, top,
// width and height. The push button's 10,10,40,20 therefore becomes 10,10,50,30. The two have to
// be changed together.
constexpr gfx::Rect kPush{10, 10, 50, 30};
constexpr gfx::Rect kToggle{60, 10, 100, 30};
constexpr gfx::Point kInPush{20, 20};
constexpr gfx::Point kInToggle{70, 20};
// Lies outside all three buttons; the third ends at x 150 and y 30.
constexpr gfx::Point kBackground{300, 100};

class ButtonTest : public SkinnedDialogTest {
protected:
    void SetUp() override {
        // The third button has the name of the first on purpose, for the tests on presses that
        // begin elsewhere and on repeated names. The toggle's text is empty, so it has no tooltip.
        Load(
            "[BUTTONS]\n"
            "1=BUTTON_PUSH,10,10,40,20,FALSE,Push me\n"
            "2=BUTTON_TOGGLE,60,10,40,20,TRUE,\n"
            "3=BUTTON_PUSH,110,10,40,20,FALSE,Second\n");
        // Must come after Load, which creates the buttons. They are taken in the order of the
        // skin's lines.
        push = dialog.Buttons()[0].get();
        toggle = dialog.Buttons()[1].get();
    }

    // Borrowed pointers: the dialog owns the buttons.
    controls::SkinButton* push = nullptr;
    controls::SkinButton* toggle = nullptr;
};

// The faces of a push button as the user meets them.
TEST_F(ButtonTest, PushButtonFacesFollowThePointerAndTheButton) {
    enum class Step { Move, Press, Release };
    struct Case {
        Step step;
        gfx::Point at;
        // A pointer to member picks one of the skin's face bitmaps, so the table can name a face
        // and the loop looks it up in the fixture's skin.
        const gfx::Bitmap TestSkin::*face;
        const char* what;
    };
    // The rows form one continuous story and depend on their order, since each starts from the
    // state the previous one left. A row put in the middle changes what the later ones should
    // show.
    const Case cases[] = {
        {Step::Move, kBackground, &TestSkin::main, "normal"},
        {Step::Move, kInPush, &TestSkin::over, "pointer enters"},
        {Step::Press, kInPush, &TestSkin::down, "pressed"},
        {Step::Move, kBackground, &TestSkin::main, "leaves with the button held"},
        {Step::Move, {15, 15}, &TestSkin::down, "comes back held: pressed, not over"},
        {Step::Release, {15, 15}, &TestSkin::main, "released inside"},
        {Step::Move, kInPush, &TestSkin::over, "next movement: over again"},
        {Step::Move, kBackground, &TestSkin::main, "leaves"},
    };
    for (const Case& c : cases) {
        switch (c.step) {
            case Step::Move:
                host.MoveMouse(dialog, c.at);
                break;
            case Step::Press:
                host.Press(dialog, c.at);
                break;
            case Step::Release:
                host.Release(dialog, c.at);
                break;
        }
        EXPECT_TRUE(Shows(skin.*c.face, kPush)) << c.what;
    }
    EXPECT_FALSE(push->HasCapture()) << "the capture goes when the pointer leaves";
    // The leave and return with the button held still end in a single click, sent at the release
    // inside.
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "click:BUTTON_PUSH"), 1);
}

TEST_F(ButtonTest, PressReleasedOutsideSendsNoClick) {
    host.MoveMouse(dialog, kInPush);
    host.Press(dialog, kInPush);
    host.MoveMouse(dialog, kBackground);
    host.Release(dialog, kBackground);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "click:BUTTON_PUSH"), 0);
    EXPECT_TRUE(Shows(skin.main, kPush));
    EXPECT_FALSE(push->HasCapture());
}

// A click needs both the press and the release on the button: a press that began on the
// background or on another button and is released over this one is none (it used to be).
TEST_F(ButtonTest, ReleaseOfAPressThatBeganElsewhereSendsNoClick) {
    const struct {
        gfx::Point press;
        const char* what;
    } cases[] = {{kBackground, "background"}, {{120, 20}, "the second button"}};
    // The log is not cleared between rounds, so the count has to stay at 0 over all four gestures.
    // The second button shares the first one's name, so a click wrongly sent by either would be
    // counted.
    for (const auto& c : cases) {
        for (gfx::Point release : {kInPush, kInToggle}) {
            host.MoveMouse(dialog, c.press);
            host.Press(dialog, c.press);
            host.MoveMouse(dialog, release);
            host.Release(dialog, release);
        }
        EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "click:BUTTON_PUSH"), 0)
            << c.what;
        EXPECT_FALSE(toggle->IsChecked()) << c.what;
    }
}

TEST_F(ButtonTest, ToggleFlipsAtEachClickAndIsCheckedInsideTheHandler) {
    host.Click(dialog, kInToggle);
    EXPECT_TRUE(toggle->IsChecked());
    EXPECT_TRUE(Shows(skin.down, kToggle));
    host.MoveMouse(dialog, kInToggle);
    EXPECT_TRUE(Shows(skin.down, kToggle)) << "a toggle never shows its over face";
    host.Click(dialog, kInToggle);
    EXPECT_FALSE(toggle->IsChecked());
    // Moves to another point inside the toggle, so the plain face is shown while the pointer is
    // over it.
    host.MoveMouse(dialog, {75, 25});
    EXPECT_TRUE(Shows(skin.main, kToggle));
    // The handler noted the state at each click: true, then false. The toggle therefore flips
    // before it reports the click.
    EXPECT_EQ(dialog.checkedAtClick, (std::vector<bool>{true, false}));
}

TEST_F(ButtonTest, CheckedPushButtonShowsDownAndOverWhilePointerIsOverIt) {
    push->SetChecked(1);
    host.Settle();
    EXPECT_TRUE(Shows(skin.down, kPush));
    host.MoveMouse(dialog, kInPush);
    EXPECT_TRUE(Shows(skin.over, kPush));
    // The count is taken after the last painting has settled, so any increase could come only from
    // the repeated SetChecked.
    int presented = host.Presented();
    push->SetChecked(1);
    host.Settle();
    EXPECT_EQ(host.Presented(), presented) << "the same state does not repaint";
}

TEST_F(ButtonTest, DisabledFaceFollowsTheEnabledState) {
    push->Enable(false);
    host.Settle();
    EXPECT_TRUE(Shows(skin.disabled, kPush));
    push->Enable(true);
    host.Settle();
    EXPECT_TRUE(Shows(skin.main, kPush));
}

TEST_F(ButtonTest, FocusLossClearsTheHoverLook) {
    host.Click(dialog, kInPush);  // the press gives the button the focus
    host.MoveMouse(dialog, kInPush);
    ASSERT_TRUE(push->IsHover());
    // The pointer stays on the button, so the hover look can end only because of the lost focus.
    dialog.SetFocus();
    host.Settle();
    EXPECT_FALSE(push->IsHover());
    EXPECT_TRUE(Shows(skin.main, kPush));
}

// Focused by Tab, a push button shows its over face and a toggle the face of its state,
// each with a dotted line two pixels inside its edge that inverts the face; Space clicks.
// A mouse press hides the line again, the focus staying where it was.
TEST_F(ButtonTest, TabFocusShowsAFocusLineOverTheButtonsFaceAndSpaceClicks) {
    const struct {
        const char* name;
        gfx::Rect rect;
        const gfx::Bitmap TestSkin::*face;
        const gfx::Bitmap TestSkin::*afterSpace;
    } cases[] = {
        {"BUTTON_PUSH", kPush, &TestSkin::over, &TestSkin::over},
        {"BUTTON_TOGGLE", kToggle, &TestSkin::main, &TestSkin::down},
    };
    // The rows must follow the tab order, because each round presses Tab once and expects the
    // focus on its own button.
    for (const auto& c : cases) {
        host.PressKey(core::VK_TAB);
        const gfx::Rect inside = c.rect.Inset(3);
        const gfx::Rect line = c.rect.Inset(2);
        EXPECT_TRUE(Shows(skin.*c.face, inside)) << c.name;
        // The face is 40 by 20, so the rectangle two pixels in is 36 by 16 and its border has 100
        // pixels. Every second one is inverted, which makes 36 + 16 - 2 = 50. As the area inside
        // the border was found unchanged, all the differing pixels lie on the line.
        EXPECT_EQ(Differs(skin.*c.face, line), line.Width() + line.Height() - 2) << c.name;
        host.PressKey(core::VK_SPACE);
        EXPECT_EQ(dialog.log.back(), std::string("click:") + c.name);
        EXPECT_TRUE(Shows(skin.*c.afterSpace, inside)) << c.name;
    }
    EXPECT_TRUE(toggle->IsChecked());
    host.Click(dialog, kBackground);
    EXPECT_TRUE(toggle->HasFocus());
    // Compares the whole button, border included, so a focus line that was still drawn would fail
    // here.
    EXPECT_TRUE(Shows(skin.down, kToggle));
}

// The hover look ends when the application loses the focus or the pointer leaves the
// window (it used to stay until the pointer came back over another control).
TEST_F(ButtonTest, HoverEndsWhenTheApplicationOrTheWindowIsLeft) {
    const std::pair<const char*, std::function<void()>> leaves[] = {
        {"application deactivated", [this] { host.Activate(nullptr); }},
        {"pointer left the window",
         [this] {
             host.MoveMouse(dialog, {-20, -20});
         }},
    };
    for (const auto& [name, leave] : leaves) {
        // The first round leaves the application inactive, and an inactive one shows no hover, so
        // each round has to activate it again.
        host.Activate(&dialog);
        host.MoveMouse(dialog, kInPush);
        ASSERT_TRUE(push->IsHover()) << name;
        leave();
        EXPECT_FALSE(push->IsHover()) << name;
        EXPECT_TRUE(Shows(skin.main, kPush)) << name;
        EXPECT_FALSE(host.CaptureHeld(dialog)) << name;
        // Takes the pointer off the button so that the next round begins with a real entry.
        host.MoveMouse(dialog, kBackground);
    }
}

// A held Space presses once: the keyboard's auto-repeated presses are no clicks (a check
// box used to flicker on and off).
TEST_F(ButtonTest, AHeldSpacePressesOnce) {
    host.PressKey(core::VK_TAB);
    host.PressKey(core::VK_TAB);
    ASSERT_TRUE(toggle->HasFocus());
    host.PressKey(core::VK_SPACE);
    host.PressKey(core::VK_SPACE, core::MK_REPEAT);
    host.PressKey(core::VK_SPACE, core::MK_REPEAT);
    EXPECT_TRUE(toggle->IsChecked());
    // This is the check that counts: three flips would also leave the toggle checked, so the state
    // alone could not show that the repeats were ignored.
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "click:BUTTON_TOGGLE"), 1);
}

TEST_F(ButtonTest, InactiveApplicationShowsNoHoverButReportsMovement) {
    host.Activate(nullptr);
    host.MoveMouse(dialog, kInPush);
    EXPECT_TRUE(Shows(skin.main, kPush));
    // The movement is still passed on while the application is inactive; only the look of the
    // button is held back.
    EXPECT_EQ(dialog.log.back(), "move:BUTTON_PUSH:10,10");
}

TEST_F(ButtonTest, EveryMovementIsReportedWithTheNameAndButtonPosition) {
    host.MoveMouse(dialog, kInPush);
    host.Press(dialog, kInPush);
    host.MoveMouse(dialog, {12, 13});
    host.MoveMouse(dialog, kBackground);
    host.Release(dialog, kBackground);
    host.MoveMouse(dialog, {70, 25});
    // Positions count from the button's own corner: 12,13 on the push button at 10,10 gives 2,3.
    // The held button still receives the movement that leaves it, hence 290,90 for the background
    // point. The release out there adds no entry.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{
                              "move:BUTTON_PUSH:10,10",
                              "move:BUTTON_PUSH:2,3",
                              "move:BUTTON_PUSH:290,90",
                              "move:BUTTON_TOGGLE:10,15",
                          }));
}

TEST_F(ButtonTest, TooltipShowsTheTextOverTheButtonAndKeepsItsFirstArea) {
    EXPECT_EQ(host.ToolTipAt(dialog, kInPush), "Push me");
    EXPECT_EQ(host.ToolTipAt(dialog, kInToggle), std::nullopt) << "an empty text gives none";
    // Widens the button to x 90, so the point 80,20 tested below is inside the new rectangle but
    // outside the first one, which ended at x 50.
    push->Move({10, 10, 90, 30});
    push->SetToolTipText("Changed", true);
    EXPECT_EQ(host.ToolTipAt(dialog, kInPush), "Changed");
    EXPECT_EQ(host.ToolTipAt(dialog, {80, 20}), std::nullopt)
        << "the area stays the first call's client rectangle";
}

TEST_F(ButtonTest, TwoButtonsOfOneNameReportTheFirstName) {
    std::string error;
    EXPECT_EQ(dialog.FindButton("BUTTON_PUSH", error), push);
    // This click lands on the third button and is logged under the shared name, so the handler
    // cannot tell the two apart.
    host.Click(dialog, {120, 20});
    host.Click(dialog, kInPush);
    EXPECT_EQ(std::count(dialog.log.begin(), dialog.log.end(), "click:BUTTON_PUSH"), 2);
}

}  // namespace

// Assistive technology: a push button named by its tooltip offers "click", a toggle is a
// check button that offers "toggle"; either action does what a completed click does, the
// toggle's state shows in the tree, and a hidden or disabled button refuses it.
TEST_F(ButtonTest, ActionsThroughAccessibilityActAsClicks) {
    core::AccessibleInfo info = push->Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::PushButton);
    EXPECT_EQ(info.name, "Push me");
    EXPECT_EQ(info.actions, std::vector<std::string>{core::AccessibleCommand::kClick});
    EXPECT_TRUE(host.PerformAccessible(*push, {core::AccessibleCommand::kClick}));
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"click:BUTTON_PUSH"}));

    info = toggle->Accessible();
    EXPECT_EQ(info.role, core::AccessibleRole::CheckButton);
    EXPECT_TRUE(info.states.checkable);
    EXPECT_FALSE(info.states.checked);
    // An action of the wrong kind is refused with false, and the toggle keeps its state.
    EXPECT_FALSE(host.PerformAccessible(*toggle, {core::AccessibleCommand::kClick}));
    EXPECT_TRUE(host.PerformAccessible(*toggle, {core::AccessibleCommand::kToggle}));
    EXPECT_TRUE(toggle->Accessible().states.checked);
    EXPECT_TRUE(Shows(skin.down, kToggle));
    // The false comes from the push button, which has no state to flip; the true shows that the
    // toggle was already checked when its handler ran.
    EXPECT_EQ(dialog.checkedAtClick, (std::vector<bool>{false, true}));

    toggle->SetAccessibleName("Restart");
    EXPECT_EQ(toggle->Accessible().name, "Restart");
    // Once the button has a text of its own, that becomes its name and the tooltip moves to the
    // description.
    push->SetText("Go");
    EXPECT_EQ(push->Accessible().name, "Go");
    EXPECT_EQ(push->Accessible().description, "Push me") << "the tooltip describes it";

    push->Enable(false);
    toggle->Show(false);
    EXPECT_FALSE(host.PerformAccessible(*push, {core::AccessibleCommand::kClick}));
    EXPECT_FALSE(host.PerformAccessible(*toggle, {core::AccessibleCommand::kToggle}));
    // Still the two entries of the accepted actions, so the refused ones did not reach the
    // handler.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"click:BUTTON_PUSH", "click:BUTTON_TOGGLE"}));
}
