#include "app/TerminalProgram.h"

#include "app/OffsetSlot.h"
#include "app/PackageReport.h"
#include "app/PackageStartup.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/Paths.h"

namespace app {

TerminalProgram::TerminalProgram(std::string ownPath, StubOptions options, std::ostream& out,
                                 std::ostream& err)
    : ownPath_(std::move(ownPath)), options_(std::move(options)), out_(out), err_(err) {}

int TerminalProgram::RefuseArguments(const std::string& message, std::ostream& err) {
    err << "verlo-stub: " << message << "\nRun the stub with --help for its options.\n";
    return kUsage;
}

void TerminalProgram::ShowError(const std::string& text) {
    out_.flush();
    err_ << "verlo-stub: Error: " << text << "\n" << std::flush;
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
        default:
            return RefuseArguments("this mode needs the window", err_);
    }
}

// An unpatched stub carries no package: its version is all there is to say.
int TerminalProgram::PrintReport() {
    const StubOptions::Mode mode = options_.RunMode;
    if (mode == StubOptions::Mode::Version && PackageOffset() == 0) {
        PackageReport::PrintVersion(nullptr, out_);
        return kComplete;
    }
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

}  // namespace app
