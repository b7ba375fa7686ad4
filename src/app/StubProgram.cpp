#include "app/StubProgram.h"

#include "app/DownloadWindow.h"
#include "platform/sys/PrivateTempFolder.h"

namespace app {

namespace {

constexpr int kRefused = -1;

}  // namespace

StubProgram::StubProgram(host::Host& desktop, std::string ownPath)
    : desktop_(desktop), ownPath_(std::move(ownPath)) {}

int StubProgram::InitInstance(DownloadWindow** shown) {
    std::string lockFolder;
    std::string ignored;
    sys::PrivateLockFolder(lockFolder, ignored);
    if (!instanceLock_.Acquire("GlobalMutexForVLO", lockFolder)) {
        desktop_.MessageBox(
            nullptr,
            "The mutex failed to be created!  Only one instance of Verlo can run at one time!",
            " Error ", host::MessageBoxButtons::OkCancel, host::MessageBoxIcon::Error);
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
    if (shown != nullptr) {
        *shown = nullptr;
    }
    return code;
}

}  // namespace app
