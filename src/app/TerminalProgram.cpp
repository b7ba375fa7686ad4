// SPDX-License-Identifier: MIT
#include "app/TerminalProgram.h"

#include <unistd.h>

#include "app/DownloadJob.h"
#include "app/ExpandHome.h"
#include "app/MissingPackage.h"
#include "app/OffsetSlot.h"
#include "app/PackageReport.h"
#include "app/PackageStartup.h"
#include "app/StubInstanceLock.h"
#include "app/TerminalPassword.h"
#include "app/TerminalView.h"
#include "app/WindowTransferEvents.h"
#include "platform/core/PlainBackend.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/Paths.h"

namespace app {

// Runs the stub's modes that need no window and turns each outcome into an exit status. Run picks
// the path: the help text, a report that only reads the package, or the silent download. The
// download goes through RunSilent, which takes the lock, opens the package, checks the password
// and applies the options, and then RunJob, which drives the job until no transfer is in flight. A
// step that fails prints its message and ends the run with its own status.
TerminalProgram::TerminalProgram(std::string ownPath, StubOptions options, std::ostream& out,
                                 std::ostream& err)
    : ownPath_(std::move(ownPath)), options_(std::move(options)), out_(out), err_(err) {}

int TerminalProgram::RefuseArguments(const std::string& message, std::ostream& err) {
    err << "verlo-stub: " << message << "\nRun the stub with --help for its options.\n";
    return kUsage;
}

void TerminalProgram::ShowError(const std::string& text) {
    // Output already written is flushed first, so that the error follows it when both streams go
    // to one terminal.
    out_.flush();
    err_ << TerminalView::ErrorLine(text) << std::flush;
}

int TerminalProgram::Run() {
    switch (options_.RunMode) {
        case StubOptions::Mode::Help:
            out_ << StubOptions::Usage(sys::FileNameOf(ownPath_));
            return kComplete;
        case StubOptions::Mode::Version:
        case StubOptions::Mode::Info:
        case StubOptions::Mode::List:
            return PrintReport();
        case StubOptions::Mode::Silent:
            return RunSilent();
        default:
            return RefuseArguments("this mode needs the window", err_);
    }
}

// An unpatched stub carries no package: its version is all there is to say.
int TerminalProgram::PrintReport() {
    const StubOptions::Mode mode = options_.RunMode;
    // Only --version can do without a package; --info and --list go on to PackagePresent, which
    // reports that it is missing.
    if (mode == StubOptions::Mode::Version && PackageOffset() == 0) {
        PackageReport::PrintVersion(nullptr, out_);
        return kComplete;
    }
    if (!PackagePresent()) {
        return kStartFailed;
    }
    // ReadPackage leaves `file` at the packed files, which is where PrintFiles goes on from, so
    // the two share one source.
    PackageStartup startup(ownPath_, [this](const std::string& text) { ShowError(text); });
    sys::FileSource file;
    if (!startup.ReadPackage(file)) {
        ShowError("Error opening " + ownPath_ + " to read package.");
        return kStartFailed;
    }
    const package::Package& package = *startup.Package;
    std::string error;
    if (mode == StubOptions::Mode::Version) {
        PackageReport::PrintVersion(&package, out_);
    } else if (mode == StubOptions::Mode::Info) {
        PackageReport::PrintInfo(package, out_);
    } else if (!PackageReport::PrintFiles(*startup.Package, file, out_, error)) {
        ShowError(error);
        return kStartFailed;
    }
    return kComplete;
}

// The start as the window makes it: the lock, the package and its packed files, the
// password; then the job in the window's order: the status pass, the restart pass when
// the revision is new, and the Download command with its transfer pass.
int TerminalProgram::RunSilent() {
    if (!PackagePresent()) {
        return kStartFailed;
    }
    // A local of this function, so the lock is held through the password prompt and the whole
    // download.
    StubInstanceLock lock;
    if (std::string refusal; !lock.Acquire(refusal)) {
        err_ << "verlo-stub: " << StubInstanceLock::kRefusedCaption << ": " << refusal << "\n";
        return kStartFailed;
    }
    PackageStartup startup(ownPath_, [this](const std::string& text) { ShowError(text); });
    if (!startup.OpenPackage()) {
        return kStartFailed;
    }
    package::Package& package = *startup.Package;
    // kComplete means "go on" here; another value is already the exit status.
    if (int refused = CheckPassword(package.PackagePassword); refused != kComplete) {
        return refused;
    }
    TerminalView::Choices choices;
    choices.destination = package.DefaultDestination();
    // The new folder must reach the choices, the package and its items before RunJob builds the
    // job on them.
    if (options_.Target) {
        choices.destination = ExpandHome(*options_.Target);
        package.DestinationFolder = choices.destination;
        package.SetItemsFolder(choices.destination);
    }
    choices.overwrite = options_.Overwrite;
    choices.quiet = options_.Quiet;
    // The progress line goes to standard error, so that stream is tested: redirecting standard
    // output leaves the progress on.
    choices.terminal = ::isatty(STDERR_FILENO) == 1;
    return RunJob(startup, std::move(choices));
}

int TerminalProgram::RunJob(PackageStartup& startup, TerminalView::Choices choices) {
    package::Package& package = *startup.Package;
    core::PlainBackend backend;
    core::MessageLoop loop(backend);
    TerminalView view(loop, package, err_, std::move(choices));
    // The view delivers transfer events only once it is registered with the loop and has its job,
    // so both come before the first pass.
    view.Register(loop);
    WindowTransferEvents events(view);
    DownloadJob job(package, view, view, events);
    view.SetJob(job);
    job.ShowItemErrors();
    // A destination that cannot be made has been reported: the run would only say so again.
    if (!job.StatusPass()) {
        return kIncomplete;
    }
    job.UpdateAskOverwrite();
    // MarkerMatches rewrites a marker that differs, so it is asked once per run: a second call
    // could find a match and hide the new revision.
    if (startup.HasRevision() && !startup.MarkerMatches()) {
        job.RestartPass();
    }
    job.Download();
    // Runs can still be in flight when Download returns; the workers are stopped and the items
    // judged only once the count is 0.
    view.WaitUntil([&job] { return job.RunsInFlight() == 0; });
    job.StopWorkers();
    // The view remembers the last text it printed for each item, so an error already shown is not
    // repeated here.
    view.ReportUnfinished();
    return package.AllCompleted() ? kComplete : kIncomplete;
}

bool TerminalProgram::PackagePresent() {
    const std::string missing = MissingPackage(ownPath_);
    if (!missing.empty()) {
        ShowError(missing);
    }
    return missing.empty();
}

// One attempt, as in the window: a wrong password ends the program.
int TerminalProgram::CheckPassword(const std::string& expected) {
    if (expected.empty()) {
        return kComplete;
    }
    std::string typed;
    std::string error;
    // A password that cannot be read ends with kUsage, a wrong one with kStartFailed.
    if (!TerminalPassword::Read(options_.PasswordFile, typed, error)) {
        err_ << "verlo-stub: " << TerminalView::Printable(error) << "\n";
        return kUsage;
    }
    if (typed != expected) {
        // ErrorLine adds the caption, since the text does not start with "Error": "verlo-stub:
        // Error: Invalid password!".
        ShowError("Invalid password!");
        return kStartFailed;
    }
    return kComplete;
}

}  // namespace app
