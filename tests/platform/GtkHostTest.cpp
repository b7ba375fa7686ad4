#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "ProbeWindow.h"
#include "platform/host/gtk/GtkHost.h"

namespace {

using gfx::Rect;

// Runs under an X server (the test is registered once more under xvfb-run); without a
// display it is skipped.
class GtkHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // gdk_test_simulate_key sends core X events, which GDK only reads in this mode.
        g_setenv("GDK_CORE_DEVICE_EVENTS", "1", FALSE);
        std::string error;
        host = host::GtkHost::Create(error);
        if (host == nullptr) {
            GTEST_SKIP() << "no display: " << error;
        }
    }

    // Handles events until the condition holds or about five seconds have passed.
    bool RunUntil(const std::function<bool()>& done) {
        int64_t end = host->NowMs() + 5000;
        while (!done() && host->NowMs() < end) {
            host->Ui().PumpMessage();
            host->ProcessEvents(true, 10);
        }
        return done();
    }

    std::unique_ptr<host::GtkHost> host;
};

std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return output;
}

TEST_F(GtkHostTest, ShapedWindowHasTheMaskShapeOnTheServer) {
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(host->Ui(), Rect{40, 30, 100, 70}));
    gfx::Region mask(Rect{0, 0, 60, 10});
    mask.Add(Rect{10, 10, 50, 30});
    mask.Add(Rect{0, 30, 20, 40});
    window.SetText("shaped-window-test");
    window.Show(true);
    ASSERT_TRUE(host->SetShape(window, &mask));
    GtkWidget* native = host->NativeWindow(window);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    ASSERT_TRUE(RunUntil([&] { return host->ServerShape(window) == mask; }));

    std::string info = RunCommand("xwininfo -shape -name shaped-window-test 2>&1");
    EXPECT_NE(info.find("shape extents:  60x40+0+0"), std::string::npos) << info;
}

// Types keys into the first shown top-level GTK window that is not one of ours, once it
// is on the screen; gives up (closing it) after about five seconds.
class KeyPresser : public core::Window {
public:
    explicit KeyPresser(std::vector<guint> keys) : keys_(std::move(keys)) {}

    void OnTimer(int) override {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!gtk_widget_get_mapped(widget) ||
                gtk_window_get_decorated(GTK_WINDOW(widget)) == 0) {
                continue;
            }
            if (++ticks > 100) {
                gtk_window_close(GTK_WINDOW(widget));
            } else if (!pressed) {
                pressed = true;
                for (guint key : keys_) {
                    GdkWindow* target = gtk_widget_get_window(widget);
                    pressed = pressed &&
                              gdk_test_simulate_key(target, -1, -1, key, GdkModifierType(0),
                                                    GDK_KEY_PRESS) &&
                              gdk_test_simulate_key(target, -1, -1, key, GdkModifierType(0),
                                                    GDK_KEY_RELEASE);
                }
            }
        }
        g_list_free(windows);
    }
    bool pressed = false;
    int ticks = 0;

private:
    std::vector<guint> keys_;
};

TEST_F(GtkHostTest, MessageBoxIsAnsweredByAKeyPress) {
    KeyPresser presser({GDK_KEY_Return});
    ASSERT_TRUE(presser.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
    presser.SetTimer(1, 50);
    testing::internal::CaptureStderr();
    int answer = host->MessageBox(&presser, "Do you want x to open?", "Message",
                                  host::MessageBoxButtons::YesNo, host::MessageBoxIcon::Question);
    std::string line = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(presser.pressed);
    EXPECT_EQ(answer, host::IDYES) << "Enter takes the first button";
    EXPECT_NE(line.find(": Message: Do you want x to open?\n"), std::string::npos);
}

// Remembers the password field when the dialog ends with OK.
class PasswordController : public host::DialogController {
public:
    void OnCommand(host::Dialog& dialog, int id) override {
        typed = dialog.GetText(1000);
        host::DialogController::OnCommand(dialog, id);
    }
    std::string typed;
};

TEST_F(GtkHostTest, DialogTemplateTakesTypingEnterAndEscape) {
    host::DialogTemplate password{
        "Enter Package Password",
        187,
        62,
        {{host::ControlKind::Static, -1, {7, 7, 180, 15}, "Password:"},
         {host::ControlKind::Edit, 1000, {7, 20, 180, 34}, "", true},
         {host::ControlKind::DefaultPushButton, host::IDOK, {75, 41, 125, 55}, "OK"},
         {host::ControlKind::PushButton, host::IDCANCEL, {130, 41, 180, 55}, "Cancel"}}};
    struct Case {
        std::vector<guint> keys;
        int result;
        std::string typed;
    } cases[] = {{{GDK_KEY_s, GDK_KEY_e, GDK_KEY_c, GDK_KEY_Return}, host::IDOK, "sec"},
                 {{GDK_KEY_x, GDK_KEY_Escape}, host::IDCANCEL, "x"}};
    for (const Case& t : cases) {
        KeyPresser presser(t.keys);
        ASSERT_TRUE(presser.CreateTopLevel(host->Ui(), Rect{0, 0, 10, 10}));
        presser.SetTimer(1, 50);
        PasswordController controller;
        EXPECT_EQ(host->RunDialog(&presser, password, controller), t.result);
        EXPECT_EQ(controller.typed, t.typed);
    }
}

TEST_F(GtkHostTest, DesktopInputReachesTheWindowTree) {
    std::vector<std::string> log;
    ProbeWindow top("top", log, gfx::Rgb(128, 128, 128));
    ProbeWindow child("child", log, gfx::Rgb(255, 0, 0));
    ASSERT_TRUE(top.CreateTopLevel(host->Ui(), Rect{50, 50, 150, 110}));
    ASSERT_TRUE(child.CreateChild(top, Rect{10, 10, 40, 30}));
    top.Show(true);
    GtkWidget* native = host->NativeWindow(top);
    ASSERT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(native) != 0; }));
    GdkWindow* area = gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(native)));
    ASSERT_TRUE(gdk_test_simulate_button(area, 15, 12, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
    ASSERT_TRUE(gdk_test_simulate_button(area, 15, 12, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
    ASSERT_TRUE(gdk_test_simulate_key(area, 60, 40, GDK_KEY_a, GdkModifierType(0), GDK_KEY_PRESS));
    auto has = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) != log.end();
    };
    EXPECT_TRUE(RunUntil([&] { return has("top:char97"); }));
    EXPECT_TRUE(has("child:down(5,2)"));
    EXPECT_TRUE(has("child:up(5,2)"));
    EXPECT_TRUE(has("top:key65"));
    EXPECT_TRUE(has("child:paint")) << "painted into the back buffer";
    EXPECT_EQ(top.BackBuffer()->Pixel(12, 12), gfx::ToArgb(gfx::Rgb(255, 0, 0)));
    auto onScreen = [&](int x, int y) {
        GdkPixbuf* shot = gdk_pixbuf_get_from_window(area, x, y, 1, 1);
        if (shot == nullptr) {
            return std::string();
        }
        const guchar* p = gdk_pixbuf_read_pixels(shot);
        std::string rgb =
            std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
        g_object_unref(shot);
        return rgb;
    };
    EXPECT_TRUE(RunUntil([&] { return onScreen(12, 12) == "255,0,0"; })) << onScreen(12, 12);
    EXPECT_EQ(onScreen(5, 5), "128,128,128");
}

}  // namespace
