#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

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

// Presses Enter on the message dialog once it is on the screen.
class KeyPresser : public core::Window {
public:
    void OnTimer(int) override {
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next) {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (GTK_IS_MESSAGE_DIALOG(widget) && ++ticks > 100) {
                // Never hang the test run: a dialog the key press did not close is answered.
                gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
            }
            if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget) && !pressed) {
                GdkWindow* target = gtk_widget_get_window(widget);
                pressed = gdk_test_simulate_key(target, -1, -1, GDK_KEY_Return, GdkModifierType(0),
                                                GDK_KEY_PRESS) &&
                          gdk_test_simulate_key(target, -1, -1, GDK_KEY_Return, GdkModifierType(0),
                                                GDK_KEY_RELEASE);
            }
        }
        g_list_free(windows);
    }
    bool pressed = false;
    int ticks = 0;
};

TEST_F(GtkHostTest, MessageBoxIsAnsweredByAKeyPress) {
    KeyPresser presser;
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

}  // namespace
