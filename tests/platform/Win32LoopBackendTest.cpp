// SPDX-License-Identifier: MIT
// The loop backend on a Windows thread: Windows messages reach their window procedures
// through the message loop, and a Wake from another thread ends the wait for them.
#include "platform/core/Win32LoopBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/core/MessageLoop.h"

// After the loop's headers: its macros take the names of core's messages.
#include <windows.h>

namespace {

constexpr UINT kProbe = WM_APP + 5;
std::atomic<int> probesReceived{0};

LRESULT CALLBACK ProbeProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    if (id == kProbe) {
        probesReceived += static_cast<int>(wParam);
        return 0;
    }
    return ::DefWindowProcW(window, id, wParam, lParam);
}

// A message-only window of the test's thread whose procedure counts kProbe messages.
class ProbeWindow {
public:
    ProbeWindow() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = ProbeProcedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"VerloLoopProbe";
        ::RegisterClassW(&windowClass);
        handle = ::CreateWindowExW(0, L"VerloLoopProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
    }
    ~ProbeWindow() { ::DestroyWindow(handle); }

    HWND handle;
};

TEST(Win32LoopBackendTest, WindowsMessagesFromAnotherThreadReachTheirWindow) {
    core::Win32LoopBackend backend;
    core::MessageLoop loop(backend);
    ProbeWindow window;
    ASSERT_NE(window.handle, nullptr);
    probesReceived = 0;
    std::thread poster([&] {
        for (int i = 0; i < 10; ++i) {
            ::PostMessageW(window.handle, kProbe, 1, 0);
        }
    });
    EXPECT_TRUE(loop.RunModal([] { return probesReceived == 10; }));
    poster.join();
}

TEST(Win32LoopBackendTest, AWakeFromAnotherThreadEndsTheWait) {
    core::Win32LoopBackend backend;
    std::thread waker([&] { backend.Wake(); });
    // A wake that comes before the wait still ends it: none is lost.
    EXPECT_FALSE(backend.ProcessEvents(true, -1)) << "a wake is no Windows message";
    waker.join();
}

}  // namespace
