// SPDX-License-Identifier: MIT
// window-bench fetch PACKAGE      runs the download window on the headless host with the
//                                 package (a bare package, as cut from a built stub) until
//                                 its run has ended; exit 0 when every item completed.
// window-bench first-frame PACKAGE  prints the milliseconds from the start of main() to the
//                                 window's first painted frame, then ends.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/DownloadWindow.h"
#include "platform/core/UiThread.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

using Clock = std::chrono::steady_clock;

// The headless host that notes when the first frame reaches the screen.
class TimingHost : public host::HeadlessHost {
public:
    void Present(core::Window& window, const gfx::Rect& rect) override {
        if (!firstFrame) {
            firstFrame = Clock::now();
        }
        host::HeadlessHost::Present(window, rect);
    }
    std::optional<Clock::time_point> firstFrame;
};

int Fetch(const std::string& package) {
    host::HeadlessHost desktop;
    app::DownloadWindow window(desktop, package);
    if (!window.Create()) {
        return 2;
    }
    window.OnInitDialog();
    desktop.Ui().RunModal(
        [&window] { return window.Job() == nullptr || window.Job()->RunsInFlight() == 0; });
    bool completed = window.Package() != nullptr && window.Package()->AllCompleted();
    std::printf("%s\n", completed ? "completed" : "incomplete");
    return completed ? 0 : 1;
}

int FirstFrame(const std::string& package, Clock::time_point start) {
    TimingHost desktop;
    app::DownloadWindow window(desktop, package);
    if (!window.Create()) {
        return 2;
    }
    // The window paints in the first message pumps of its start.
    window.OnInitDialog();
    if (!desktop.firstFrame) {
        std::fprintf(stderr, "window-bench: no frame was painted\n");
        return 1;
    }
    std::printf("%.1f\n",
                std::chrono::duration<double, std::milli>(*desktop.firstFrame - start).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc == 3 && std::strcmp(argv[1], "fetch") == 0) {
        return Fetch(argv[2]);
    }
    if (argc == 3 && std::strcmp(argv[1], "first-frame") == 0) {
        return FirstFrame(argv[2], start);
    }
    std::fprintf(stderr, "usage: window-bench fetch|first-frame PACKAGE\n");
    return 2;
}
