// SPDX-License-Identifier: MIT
// first-frame-x PROGRAM [ARGS...]: starts the program on the current X display and prints
// the milliseconds until its first top-level window is mapped and until that window
// shows its first painted pixel (the centre pixel is no longer black), then stops it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits for the first top-level window that is mapped; 0 when none comes in time.
Window WaitForMap(Display* display, Clock::time_point start) {
    while (MsSince(start) < 10000) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) {
                return event.xmap.window;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

// Read from the screen (the root window), which always has contents to read.
bool CentrePainted(Display* display, Window window) {
    XWindowAttributes attributes;
    Window root = DefaultRootWindow(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        XTranslateCoordinates(display, window, root, attributes.width / 2, attributes.height / 2,
                              &x, &y, &child) == 0) {
        return false;
    }
    XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    bool painted = XGetPixel(image, 0, 0) != 0;
    XDestroyImage(image);
    return painted;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first-frame-x PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    // A window that goes away between two requests is not worth dying for.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (display == nullptr) {
        std::fprintf(stderr, "first-frame-x: cannot open the display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    Window window = WaitForMap(display, start);
    double mapped = MsSince(start);
    double painted = -1;
    while (window != 0 && MsSince(start) < 10000) {
        if (CentrePainted(display, window)) {
            painted = MsSince(start);
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    if (painted < 0) {
        std::fprintf(stderr, "first-frame-x: no painted window\n");
        return 1;
    }
    std::printf("mapped %.1f ms, first frame %.1f ms\n", mapped, painted);
    return 0;
}
