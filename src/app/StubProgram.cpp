// SPDX-License-Identifier: MIT
#include "app/StubProgram.h"

#include "app/DownloadWindow.h"
#include "app/MissingPackage.h"

namespace app {

namespace {

// Starts the stub in a fixed order, the lock, the package check, then the window, and answers
// kRefused at the first that fails. After that the desktop's Run has control, and its result
// becomes the exit status.
constexpr int kRefused = -1;

}  // namespace

StubProgram::StubProgram(host::Host& desktop, std::string ownPath)
    : desktop_(desktop), ownPath_(std::move(ownPath)) {}

int StubProgram::InitInstance(DownloadWindow** shown) {
    if (std::string refusal; !instanceLock_.Acquire(refusal)) {
        desktop_.MessageBox(nullptr, refusal, StubInstanceLock::kRefusedCaption,
                            host::MessageBoxButtons::OkCancel, host::MessageBoxIcon::Error);
        return kRefused;
    }
    if (std::string missing = MissingPackage(ownPath_); !missing.empty()) {
        desktop_.MessageBox(nullptr, missing, "Error", host::MessageBoxButtons::Ok,
                            host::MessageBoxIcon::Error);
        return kRefused;
    }
    DownloadWindow window(desktop_, ownPath_);
    if (!window.Create()) {
        return kRefused;
    }
    if (shown != nullptr) {
        *shown = &window;
    }
    window.OnInitDialog();
    int code = desktop_.Run();
    // The window is a local that ends with this call, so the caller's pointer is cleared before it
    // would dangle.
    if (shown != nullptr) {
        *shown = nullptr;
    }
    return code;
}

}  // namespace app
