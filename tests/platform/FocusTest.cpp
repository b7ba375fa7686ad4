// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "platform/core/FocusChain.h"
#include "platform/core/UiThread.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

using core::FocusPolicy;
using gfx::Rect;

// A top-level window with five children in a row, created in the order a, b, c, d, e,
// each 20 pixels wide; d holds a grandchild g. a, c, e and g are tab stops, b takes the
// focus when clicked, d takes none. None of them handles a key.
class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), Rect{0, 0, 200, 40}));
        int left = 0;
        for (ProbeWindow* child : {&a, &b, &c, &d, &e}) {
            ASSERT_TRUE(child->CreateChild(top, Rect{left, 0, left + 20, 20}));
            left += 30;
        }
        ASSERT_TRUE(g.CreateChild(d, Rect{5, 5, 15, 15}));
        for (ProbeWindow* stop : {&a, &c, &e, &g}) {
            stop->SetFocusPolicy(FocusPolicy::Tab);
        }
        b.SetFocusPolicy(FocusPolicy::Click);
        for (ProbeWindow* window : {&top, &a, &b, &c, &d, &e, &g}) {
            window->handlesKeys = false;
        }
        top.Show(true);
        host.Activate(&top);
        host.Settle();
        log.clear();
    }

    // The names of the windows that Tab (with the modifiers) focuses, one per press.
    std::vector<std::string> Tabs(int count, unsigned modifiers = 0) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            host.PressKey(core::VK_TAB, modifiers);
            auto* focus = dynamic_cast<ProbeWindow*>(host.Ui().GetFocus());
            names.push_back(focus != nullptr ? focus->Name() : "none");
        }
        return names;
    }

    host::HeadlessHost host;
    std::vector<std::string> log;
    ProbeWindow top{"top", log};
    ProbeWindow a{"a", log};
    ProbeWindow b{"b", log};
    ProbeWindow c{"c", log};
    ProbeWindow d{"d", log};
    ProbeWindow e{"e", log};
    ProbeWindow g{"g", log};
};

using Names = std::vector<std::string>;

TEST_F(FocusTest, TabVisitsTheStopsInCreationOrderAndShiftTabGoesBack) {
    EXPECT_EQ(Tabs(5), (Names{"a", "c", "g", "e", "a"})) << "parents before children, wrapping";
    EXPECT_EQ(Tabs(5, core::MK_SHIFT), (Names{"e", "g", "c", "a", "e"}));
}

TEST_F(FocusTest, HiddenAndDisabledWindowsAreNoStops) {
    struct Case {
        const char* name;
        std::function<void(bool)> change;
        Names stops;
    } cases[] = {
        {"c hidden", [this](bool on) { c.Show(!on); }, {"a", "g", "e"}},
        {"c disabled", [this](bool on) { c.Enable(!on); }, {"a", "g", "e"}},
        {"g's parent hidden", [this](bool on) { d.Show(!on); }, {"a", "c", "e"}},
        {"g's parent disabled", [this](bool on) { d.Enable(!on); }, {"a", "c", "e"}},
    };
    for (const Case& t : cases) {
        t.change(true);
        Names stops;
        core::FocusChain chain(top);
        for (core::Window* stop : chain.Stops()) {
            stops.push_back(static_cast<ProbeWindow*>(stop)->Name());
        }
        EXPECT_EQ(stops, t.stops) << t.name;
        t.change(false);
    }
    e.Show(false);
    a.SetFocus();
    EXPECT_EQ(Tabs(3, core::MK_SHIFT), (Names{"g", "c", "a"})) << "from the first to the last";
    for (ProbeWindow* stop : {&a, &c, &g}) {
        stop->Enable(false);
    }
    EXPECT_EQ(Tabs(1), (Names{"none"})) << "no stop: the focus stays where it was";
}

// A key goes to the focused window and up through its ancestors until one handles it;
// Tab moves the focus only when none does.
TEST_F(FocusTest, UnhandledKeysGoUpToTheParent) {
    g.SetFocus();
    host.PressKey('X');
    EXPECT_EQ(log, (Names{"g:key88", "d:key88", "top:key88"}));
    log.clear();
    d.handlesKeys = true;
    host.PressKey(core::VK_TAB);
    EXPECT_EQ(log, (Names{"g:key9", "d:key9"}));
    EXPECT_TRUE(g.HasFocus()) << "d handled Tab";
    d.handlesKeys = false;
    host.PressKey(core::VK_TAB);
    EXPECT_TRUE(e.HasFocus());
}

// The focus leaves a window that is disabled (a run disables the button that started it)
// and comes back to it when it is enabled again, also after a box deactivated the
// top-level meanwhile, so that a screen reader is back on it; a focus the user gave
// another window meanwhile stays.
TEST_F(FocusTest, ADisabledWindowGetsTheFocusBackWhenEnabledAgain) {
    c.SetFocus();
    c.Enable(false);
    EXPECT_EQ(host.Ui().GetFocus(), nullptr);
    host.Activate(nullptr);
    host.Activate(&top);
    EXPECT_EQ(host.Ui().GetFocus(), nullptr) << "not while it is disabled";
    c.Enable(true);
    EXPECT_TRUE(c.HasFocus());

    c.Enable(false);
    a.SetFocus();
    c.Enable(true);
    EXPECT_TRUE(a.HasFocus());
    a.Enable(false);
    a.Enable(true);
    EXPECT_TRUE(a.HasFocus());
}

TEST_F(FocusTest, APressFocusesWindowsThatTakeTheFocusOnClick) {
    struct Case {
        ProbeWindow* window;
        bool focuses;
    } cases[] = {{&a, true}, {&b, true}, {&d, false}};
    for (const Case& t : cases) {
        host.Ui().SetFocus(nullptr);
        host.Click(top, t.window->WindowRect().TopLeft().Offset(1, 1));
        EXPECT_EQ(t.window->HasFocus(), t.focuses) << t.window->Name();
    }
    c.Enable(false);
    host.Click(top, c.WindowRect().TopLeft().Offset(1, 1));
    EXPECT_FALSE(c.HasFocus());
}

// The focus shows only after the keyboard moved it; a mouse press hides it again, also
// when the press focuses another window. Each change repaints the focused window.
TEST_F(FocusTest, FocusCuesShowAfterTabUntilTheNextPress) {
    a.SetFocus();
    EXPECT_FALSE(a.ShowsFocus());
    host.PressKey(core::VK_TAB);
    EXPECT_TRUE(c.ShowsFocus());
    EXPECT_TRUE(host.Ui().FocusCuesShown());
    host.Click(top, a.WindowRect().TopLeft().Offset(1, 1));
    EXPECT_TRUE(a.HasFocus());
    EXPECT_FALSE(a.ShowsFocus());
    EXPECT_FALSE(host.Ui().FocusCuesShown());

    host.PressKey(core::VK_TAB);
    log.clear();
    host.Click(top, e.WindowRect().TopLeft().Offset(1, 1));
    EXPECT_NE(std::find(log.begin(), log.end(), "c:paint"), log.end()) << "c drops its focus";
}

}  // namespace
