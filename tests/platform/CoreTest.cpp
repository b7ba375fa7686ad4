// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ProbeWindow.h"
#include "platform/core/UiThread.h"
#include "platform/core/WindowCanvas.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

using core::MouseButton;
using gfx::Point;
using gfx::Rect;

constexpr gfx::Colour kGrey = gfx::Rgb(128, 128, 128);
constexpr gfx::Colour kRed = gfx::Rgb(255, 0, 0);
constexpr gfx::Colour kBlue = gfx::Rgb(0, 0, 255);
constexpr gfx::Colour kGreen = gfx::Rgb(0, 255, 0);

// A 200 x 100 top-level window at screen (100, 50) with child a (10,10)-(60,40), child b
// (50,20)-(120,80) above a, and c at (5,5)-(25,25) inside b.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.CreateTopLevel(host.Ui(), Rect{100, 50, 300, 150}));
        ASSERT_TRUE(a.CreateChild(top, Rect{10, 10, 60, 40}));
        ASSERT_TRUE(b.CreateChild(top, Rect{50, 20, 120, 80}));
        ASSERT_TRUE(c.CreateChild(b, Rect{5, 5, 25, 25}));
        top.Show(true);
        host.Activate(&top);
        host.Settle();
        log.clear();
    }

    uint32_t PixelAt(int x, int y) { return top.BackBuffer()->Pixel(x, y); }

    host::HeadlessHost host;
    std::vector<std::string> log;
    ProbeWindow top{"top", log, kGrey};
    ProbeWindow a{"a", log, kRed};
    ProbeWindow b{"b", log, kBlue};
    ProbeWindow c{"c", log, kGreen};
};

TEST_F(CoreTest, HitTestingFindsTheTopmostShownEnabledWindow) {
    struct Case {
        Point point;
        std::string expected;
    } cases[] = {
        {{0, 0}, "top"}, {{10, 10}, "a"}, {{52, 22}, "b"}, {{49, 39}, "a"},    {{60, 46}, "b"},
        {{55, 25}, "c"}, {{74, 44}, "c"}, {{75, 45}, "b"}, {{120, 80}, "top"}, {{199, 99}, "top"},
    };
    for (const Case& t : cases) {
        auto* hit = dynamic_cast<ProbeWindow*>(top.ChildFromPoint(t.point));
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->Name(), t.expected) << t.point.x << "," << t.point.y;
    }
    c.Enable(false);
    EXPECT_EQ(top.ChildFromPoint({55, 25}), &b) << "a disabled window passes the pointer on";
    b.Show(false);
    EXPECT_EQ(top.ChildFromPoint({55, 25}), &a) << "hidden windows are skipped";
    a.BringToTop();
    b.Show(true);
    EXPECT_EQ(top.ChildFromPoint({55, 25}), &a) << "a brought above b";
    EXPECT_EQ(host.Ui().WindowFromPoint({100 + 12, 50 + 12}), &a);
    EXPECT_EQ(host.Ui().WindowFromPoint({99, 50}), &core::Window::Outside());
}

TEST_F(CoreTest, PointerEventsGoToTheWindowUnderThePointerInItsCoordinates) {
    host.MoveMouse(top, {56, 27});
    host.Press(top, {12, 11});
    host.Release(top, {12, 11});
    host.Press(top, {150, 90}, MouseButton::Right);
    EXPECT_EQ(log, (std::vector<std::string>{"c:move(1,2)", "a:down(2,1)", "a:up(2,1)",
                                             "top:rdown(150,90)"}));
}

TEST_F(CoreTest, CapturedWindowGetsEveryPointerEventAlsoOutsideTheTopLevel) {
    c.SetCapture();
    EXPECT_TRUE(host.CaptureHeld(top));
    host.MoveMouse(top, {12, 12});
    host.MoveMouse(top, {-30, 150});
    host.LeaveWindow(top);
    host.Press(top, {250, -5});
    host.Release(top, {250, -5});
    EXPECT_EQ(log, (std::vector<std::string>{"c:move(-43,-13)", "c:move(-85,125)",
                                             "c:down(195,-30)", "c:up(195,-30)"}));
    log.clear();
    a.SetCapture();
    host.Ui().ReleaseCapture();
    EXPECT_EQ(log, (std::vector<std::string>{"c:capturechanged>a", "a:capturechanged>none"}));
    EXPECT_FALSE(host.CaptureHeld(top));
    EXPECT_EQ(host.Ui().GetCapture(), nullptr);
}

TEST_F(CoreTest, DestroyedOrDisabledWindowGivesUpCaptureAndFocus) {
    c.SetCapture();
    c.SetFocus();
    b.Enable(false);
    EXPECT_EQ(host.Ui().GetCapture(), nullptr);
    EXPECT_EQ(host.Ui().GetFocus(), nullptr);
    b.Enable(true);
    a.SetCapture();
    a.SetFocus();
    a.Destroy();
    EXPECT_EQ(host.Ui().GetCapture(), nullptr);
    EXPECT_EQ(host.Ui().GetFocus(), nullptr);
    host.Click(top, {12, 12});
    EXPECT_EQ(log.back(), "top:up(12,12)");
}

TEST_F(CoreTest, FocusLossIsReportedWithTheNextFocus) {
    a.SetFocus();
    b.SetFocus();
    host.PressKey(core::VK_RETURN);
    host.Type("h\xc3\xa9");
    host.Activate(nullptr);
    EXPECT_FALSE(b.HasFocus());
    host.Activate(&top);
    EXPECT_TRUE(b.HasFocus()) << "focus comes back with the activation";
    EXPECT_EQ(log, (std::vector<std::string>{"a:killfocus>b", "b:key13", "b:char104", "b:char233",
                                             "b:killfocus>none"}));
}

TEST_F(CoreTest, DisabledWindowGetsNoInput) {
    a.SetFocus();
    a.Enable(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:killfocus>none"}));
    host.Settle();
    log.clear();
    host.Click(top, {12, 12});
    host.PressKey('X');
    EXPECT_EQ(log, (std::vector<std::string>{"top:down(12,12)", "top:up(12,12)", "top:key88"}));
}

TEST_F(CoreTest, DoubleClickNeedsTheSameWindowPlaceAndTime) {
    host.Click(top, {12, 12});
    host.Click(top, {13, 12});
    host.Click(top, {12, 12});
    host.Advance(core::UiThread::kDoubleClickMs + 1);
    host.Click(top, {12, 12});
    std::vector<std::string> presses;
    for (const std::string& entry : log) {
        if (entry.find("up") == std::string::npos) {
            presses.push_back(entry);
        }
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"a:down(2,2)", "a:dblclk(3,2)", "a:down(2,2)",
                                                 "a:down(2,2)"}));
}

TEST_F(CoreTest, HoverAfterTheHoverTimeAndLeave) {
    host.MoveMouse(top, {20, 20});
    a.TrackMouse(true, true);
    host.Advance(host.kHoverTimeMs - 1);
    host.MoveMouse(top, {22, 21});  // within the hover rectangle: the time keeps running
    host.Advance(1);
    host.Advance(5000);  // one hover per request
    host.MoveMouse(top, {150, 90});
    host.MoveMouse(top, {20, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"a:move(10,10)", "a:move(12,11)", "a:hover(12,11)",
                                             "a:leave", "top:move(150,90)", "a:move(10,10)"}));
}

TEST_F(CoreTest, HoverTimeRestartsWhenThePointerMovesAndLeavingTheTopLevelIsALeave) {
    host.MoveMouse(top, {20, 20});
    a.TrackMouse(true, true);
    host.Advance(300);
    host.MoveMouse(top, {30, 30});
    host.Advance(300);
    EXPECT_EQ(log.back(), "a:move(20,20)") << "no hover yet: the pointer moved";
    host.Press(top, {30, 30});
    host.Advance(100);
    EXPECT_EQ(log.back(), "a:hover(20,20)L") << "hover carries the button state";
    a.TrackMouse(false, true);
    host.LeaveWindow(top);
    EXPECT_EQ(log.back(), "a:leave");
}

TEST_F(CoreTest, TimersFireByIdOnTheFakeClock) {
    a.SetTimer(1, 150);
    b.SetTimer(7, 100);
    host.Advance(149);
    EXPECT_EQ(log, (std::vector<std::string>{"b:timer7"}));
    host.Advance(151);
    EXPECT_EQ(log, (std::vector<std::string>{"b:timer7", "a:timer1", "b:timer7", "a:timer1",
                                             "b:timer7"}));
    log.clear();
    a.SetTimer(1, 50);  // same id: restarted with the new period
    b.KillTimer(7);
    host.Advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"a:timer1", "a:timer1"}));
    log.clear();
    a.Destroy();
    host.Settle();
    log.clear();
    host.Advance(1000);
    EXPECT_TRUE(log.empty());
}

TEST_F(CoreTest, PaintCycleGoesParentFirstAndOnlyWhereDirty) {
    EXPECT_EQ(PixelAt(0, 0), gfx::ToArgb(kGrey));
    EXPECT_EQ(PixelAt(12, 12), gfx::ToArgb(kRed));
    EXPECT_EQ(PixelAt(55, 25), gfx::ToArgb(kGreen));
    EXPECT_EQ(PixelAt(100, 70), gfx::ToArgb(kBlue));

    c.InvalidateRect({1, 2, 5, 6}, false);
    host.Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"c:paint"}));
    EXPECT_EQ(c.lastDirty, (Rect{1, 2, 5, 6}));

    log.clear();
    top.InvalidateRect({0, 0, 52, 22}, true);
    host.Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"top:erase", "top:paint", "a:erase", "a:paint",
                                             "b:erase", "b:paint"}))
        << "c lies outside the dirty area";
    EXPECT_EQ(a.lastDirty, (Rect{0, 0, 42, 12}));
    EXPECT_EQ(b.lastDirty, (Rect{0, 0, 2, 2}));
}

TEST_F(CoreTest, MovingAndHidingAChildRepaintsWhatWasBelow) {
    a.Move({0, 0, 10, 10});
    host.Settle();
    EXPECT_EQ(PixelAt(5, 5), gfx::ToArgb(kRed));
    EXPECT_EQ(PixelAt(20, 20), gfx::ToArgb(kGrey));
    b.Show(false);
    host.Settle();
    EXPECT_EQ(PixelAt(55, 25), gfx::ToArgb(kGrey));
    EXPECT_EQ(PixelAt(100, 70), gfx::ToArgb(kGrey));
}

TEST_F(CoreTest, WindowCanvasDrawsAtOnceClippedToTheWindow) {
    int presented = host.Presented();
    {
        core::WindowCanvas canvas(c);
        canvas.Canvas().Fill({-100, -100, 100, 100}, kRed);
    }
    EXPECT_EQ(host.Presented(), presented + 1);
    EXPECT_TRUE(log.empty()) << "no paint cycle";
    EXPECT_EQ(PixelAt(55, 25), gfx::ToArgb(kRed));
    EXPECT_EQ(PixelAt(74, 44), gfx::ToArgb(kRed));
    EXPECT_EQ(PixelAt(75, 45), gfx::ToArgb(kBlue));
    EXPECT_EQ(PixelAt(54, 24), gfx::ToArgb(kBlue));
}

TEST_F(CoreTest, PostedMessagesKeepTheirOrderAndPumpMessageNeverTakesAQuit) {
    EXPECT_TRUE(core::PostMessage(a.Handle(), core::WM_APP + 1, 10, 0));
    EXPECT_TRUE(core::PostMessage(b.Handle(), core::WM_APP + 2, 20, 0));
    EXPECT_EQ(core::SendMessage(c.Handle(), core::WM_APP + 3, 30, 41), 42) << "direct call";
    host.Ui().PostQuit(3);
    while (host.Ui().PumpMessage()) {
    }
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(log, (std::vector<std::string>{"c:msg3,30", "a:msg1,10", "b:msg2,20"}));
    EXPECT_EQ(host.Run(), 3);

    core::WindowHandle gone = a.Handle();
    a.Destroy();
    EXPECT_EQ(core::SendMessage(gone, core::WM_APP, 0, 1), 0);
    EXPECT_FALSE(core::PostMessage(gone, core::WM_APP, 0, 1));
}

}  // namespace
