// SPDX-License-Identifier: MIT
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/DownloadWindow.h"
#include "app/StubOptions.h"
#include "app/StubProgram.h"
#include "app/TerminalProgram.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/sys/Paths.h"
#include "platform/sys/ProcessStart.h"

namespace {

int RunWindow() {
    std::string error;
    // One identity for every stub: the window manager groups a stub's windows (the window,
    // its boxes and dialogs) and shows them with the title and icon the window sets.
    std::unique_ptr<host::GtkHost> desktop =
        host::GtkHost::Create(error, host::GtkHost::Identity{"verlo-stub", "Verlo"});
    if (!desktop) {
        std::fprintf(stderr,
                     "verlo-stub: Error: %s; Verlo needs a graphical desktop.\n"
                     "verlo-stub: To download without a window, start it with --silent.\n",
                     error.c_str());
        return app::TerminalProgram::kStartFailed;
    }
    app::DownloadWindow* window = nullptr;
    desktop->SetCloseHandler([&window](core::Window&) {
        if (window != nullptr) {
            window->RequestClose();
        }
    });
    app::StubProgram program(*desktop, sys::OwnExecutablePath());
    return program.InitInstance(&window);
}

}  // namespace

// Without arguments the stub shows its window, as it always has; with arguments it runs
// in the terminal and needs no desktop.
int main(int argc, char** argv) {
    sys::PrepareProcess();
    app::StubOptions options;
    std::string error;
    if (!options.Parse(std::vector<std::string>(argv + 1, argv + argc), error)) {
        return app::TerminalProgram::RefuseArguments(error, std::cerr);
    }
    if (options.RunMode == app::StubOptions::Mode::Window) {
        return RunWindow();
    }
    return app::TerminalProgram(sys::OwnExecutablePath(), options, std::cout, std::cerr).Run();
}
