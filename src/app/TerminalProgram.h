// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>

#include "app/StubOptions.h"
#include "app/TerminalView.h"

namespace app {

class PackageStartup;

// The stub started with arguments, without a window or a display: prints its help, its
// version, the package's settings or its packed files (reading the package only: no lock,
// nothing written), or runs the download in the terminal (--silent). Messages go to
// standard error as "verlo-stub: CAPTION: TEXT", as the window's boxes are echoed.
class TerminalProgram {
public:
    static constexpr int kComplete = 0;
    static constexpr int kIncomplete = 1;
    static constexpr int kUsage = 2;
    static constexpr int kStartFailed = -1;

    TerminalProgram(std::string ownPath, StubOptions options, std::ostream& out, std::ostream& err);

    // Runs the mode the options chose and answers the exit status.
    int Run();

    // "verlo-stub: MESSAGE" and where to find the options; answers kUsage.
    static int RefuseArguments(const std::string& message, std::ostream& err);

private:
    int PrintReport();
    int RunSilent();
    int RunJob(PackageStartup& startup, TerminalView::Choices choices);
    // kComplete when the package needs no password or the right one was given.
    int CheckPassword(const std::string& expected);
    // False when the stub's file carries no package, which has been said with what to do.
    bool PackagePresent();
    void ShowError(const std::string& text);

    std::string ownPath_;
    StubOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace app
