// SPDX-License-Identifier: MIT
// GtkHost's notifications against a notification service on a private D-Bus session:
// what the service is asked, and the window a click brings up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "XStacking.h"
#include "platform/host/gtk/GtkHost.h"
#include "support/TempDir.h"

namespace {

using gfx::Rect;

// Runs a real GTK host, a forked Python service and a session bus together, skipping where the bus
// daemon or a display is lacking. The bus lasts for the suite, while the host, the service process
// and its record file are new for each test. A notification goes from the host over the bus to the
// service, and the tests read what arrived from the record file. Clicks go the other way, through
// a separate connection. Host events are handled inside RunUntil, so a test has to wait there for
// a result.
class GtkNotificationTest : public ::testing::Test {
protected:
    // One private session bus for the suite, in DBUS_SESSION_BUS_ADDRESS before anything
    // in the process asks GIO for the session bus.
    static void SetUpTestSuite() {
        // With --fork the launched command returns while the daemon runs on, so pclose cannot stop
        // it; the printed pid is what lets TearDownTestSuite do so.
        FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1", "r");
        char address[512] = {};
        char pid[32] = {};
        if (daemon != nullptr && fgets(address, sizeof address, daemon) != nullptr &&
            fgets(pid, sizeof pid, daemon) != nullptr) {
            // fgets keeps the line's newline, which must not become part of the address.
            busAddress = new std::string(address, strcspn(address, "\n"));
            busPid = atoi(pid);
        }
        if (daemon != nullptr) {
            pclose(daemon);
        }
    }
    static void TearDownTestSuite() {
        // Zero means no daemon was started, and kill with pid 0 would signal the test program's
        // own process group.
        if (busPid > 0) {
            kill(busPid, SIGTERM);
        }
        delete busAddress;
    }

    void SetUp() override {
        if (busAddress == nullptr) {
            GTEST_SKIP() << "dbus-daemon did not start";
        }
        // TRUE replaces the address of a desktop session already in the environment, so
        // notifications stay off the user's own bus. The child forked below inherits the value.
        g_setenv("DBUS_SESSION_BUS_ADDRESS", busAddress->c_str(), TRUE);
        std::string error;
        host = host::GtkHost::Create(error);
        if (host == nullptr) {
            GTEST_SKIP() << "no display: " << error;
        }
        service = fork();
        if (service == 0) {
            execl("/usr/bin/python3", "python3", VERLO_NOTIFICATION_SERVICE, Record().c_str(),
                  nullptr);
            // Reached when execl fails; without it the child would go on as a second copy of the
            // test program. _exit also skips the parent's exit handlers and buffered output.
            _exit(127);
        }
        // The file's existence is the sign that the service is ready; its text comes later.
        ASSERT_TRUE(RunUntil([this] { return access(Record().c_str(), F_OK) == 0; }))
            << "the notification service did not start";
    }
    void TearDown() override {
        host.reset();
        // TearDown also runs after a skip, when service is still -1, and kill(-1) would signal
        // every process the user may signal.
        if (service > 0) {
            kill(service, SIGTERM);
            waitpid(service, nullptr, 0);
        }
    }

    std::string Record() const { return dir.File("record"); }
    std::string RecordText() const {
        std::ifstream in(Record());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Handles events until the condition holds or about five seconds have passed.
    bool RunUntil(const std::function<bool()>& done) {
        int64_t end = g_get_monotonic_time() / 1000 + 5000;
        while (!done() && g_get_monotonic_time() / 1000 < end) {
            if (host != nullptr) {
                host->Ui().PumpMessage();
                host->ProcessEvents(true, 10);
            } else {
                g_usleep(10000);
            }
        }
        // Asks once more, so a condition met in the last pass counts even past the deadline; it
        // must therefore bear being called again after it held.
        return done();
    }

    bool Above(const core::Window& upper, const core::Window& lower) {
        return StacksAbove(host->NativeWindow(upper), host->NativeWindow(lower));
    }

    // The service's extra method: a click on notification `id`.
    void Click(unsigned id) {
        GDBusConnection* bus = g_dbus_connection_new_for_address_sync(
            busAddress->c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        ASSERT_NE(bus, nullptr);
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
            "org.verlo.TestClicks", "Click", g_variant_new("(u)", id), nullptr,
            G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
        ASSERT_NE(reply, nullptr);
        g_variant_unref(reply);
        g_dbus_connection_close_sync(bus, nullptr, nullptr);
        g_object_unref(bus);
    }

    static std::string* busAddress;
    static int busPid;
    TempDir dir;
    std::unique_ptr<host::GtkHost> host;
    pid_t service = -1;
};

std::string* GtkNotificationTest::busAddress = nullptr;
int GtkNotificationTest::busPid = 0;

TEST_F(GtkNotificationTest, TheServiceShowsItAndAClickBringsTheWindowUp) {
    core::Window notified;
    core::Window other;
    ASSERT_TRUE(notified.CreateTopLevel(host->Ui(), Rect{20, 20, 120, 80}));
    ASSERT_TRUE(other.CreateTopLevel(host->Ui(), Rect{40, 40, 140, 100}));
    notified.Show(true);
    other.Show(true);
    ASSERT_TRUE(RunUntil([&] {
        return gtk_widget_get_mapped(host->NativeWindow(notified)) &&
               gtk_widget_get_mapped(host->NativeWindow(other));
    }));
    // Fixes the opposite order first, so that a later raise of `notified` can only show as a
    // change.
    other.BringToTop();
    ASSERT_TRUE(RunUntil([&] { return Above(other, notified); }));

    host->Notify(notified, "Download completed!", "Tools 2.0");
    ASSERT_TRUE(RunUntil([&] { return !RecordText().empty(); }));
    EXPECT_EQ(RecordText(), "{\"id\": 1, \"app\": \"" + std::string(g_get_prgname()) +
                                "\", \"icon\": \"\", \"summary\": \"Download completed!\", "
                                "\"body\": \"Tools 2.0\", \"actions\": [\"default\", \"Show\"], "
                                "\"timeout\": -1}\n");
    EXPECT_TRUE(Above(other, notified)) << "the notification alone raises nothing";

    Click(1);
    EXPECT_TRUE(RunUntil([&] { return Above(notified, other); }));
}

// Without a service on the bus the call fails on its own; the host goes on.
TEST_F(GtkNotificationTest, WithoutAServiceNothingShowsAndTheHostGoesOn) {
    kill(service, SIGTERM);
    waitpid(service, nullptr, 0);
    // The process is already reaped and its pid may be reused, so TearDown must not signal it.
    service = -1;
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(host->Ui(), Rect{20, 20, 120, 80}));
    host->Notify(window, "Download incomplete!", "Tools 2.0");
    window.Show(true);
    EXPECT_TRUE(RunUntil([&] { return gtk_widget_get_mapped(host->NativeWindow(window)); }));
}

}  // namespace
