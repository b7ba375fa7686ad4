// The stub started with arguments: no window, no display, and for --help, --version,
// --info and --list no lock and nothing written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/StubOptions.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Mode = app::StubOptions::Mode;

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    Mode mode;
    std::string error;  // empty when the arguments are usable
};

void PrintTo(const OptionsCase& value, std::ostream* out) {
    *out << value.name;
}

class StubOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(StubOptionsTest, ChoosesTheModeOrSaysWhatIsWrong) {
    app::StubOptions options;
    std::string error;
    EXPECT_EQ(options.Parse(GetParam().args, error), GetParam().error.empty());
    EXPECT_EQ(error, GetParam().error);
    if (GetParam().error.empty()) {
        EXPECT_EQ(options.RunMode, GetParam().mode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stub, StubOptionsTest,
    testing::Values(
        OptionsCase{"NoArguments", {}, Mode::Window, ""},
        OptionsCase{"Help", {"--help"}, Mode::Help, ""},
        OptionsCase{"HelpWinsOverAnotherMode", {"--silent", "-h"}, Mode::Help, ""},
        OptionsCase{"Info", {"--info"}, Mode::Info, ""},
        OptionsCase{"SameModeTwice", {"--list", "--list"}, Mode::List, ""},
        OptionsCase{
            "SilentWithEverything",
            {"--silent", "--target", "/t", "--overwrite", "--password-file", "p", "--quiet"},
            Mode::Silent,
            ""},
        OptionsCase{"TwoModes",
                    {"--info", "--list"},
                    Mode::Window,
                    "--info and --list cannot be used together"},
        OptionsCase{"TargetWithoutSilent",
                    {"--target", "/t"},
                    Mode::Window,
                    "--target works only with --silent"},
        OptionsCase{"QuietWithInfo",
                    {"--info", "--quiet"},
                    Mode::Window,
                    "--quiet works only with --silent"},
        OptionsCase{"TargetWithoutFolder",
                    {"--silent", "--target"},
                    Mode::Window,
                    "--target needs a folder"},
        OptionsCase{
            "EmptyTarget", {"--silent", "--target", ""}, Mode::Window, "--target needs a folder"},
        OptionsCase{"PasswordFileWithoutFile",
                    {"--silent", "--password-file"},
                    Mode::Window,
                    "--password-file needs a file"},
        OptionsCase{"UnknownOption", {"--silnet"}, Mode::Window, "unknown option --silnet"},
        OptionsCase{
            "StrayArgument", {"--silent", "/tmp"}, Mode::Window, "unexpected argument /tmp"}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

// A stub built by verlo-pack, run without any display and with private folders, so that
// a test can see that the reporting modes leave them alone.
class StubTerminalTest : public testing::Test {
protected:
    std::string BuildStub() {
        ProcessResult built =
            RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
        EXPECT_EQ(built.status, 0) << built.err;
        return job.dir.File("setup");
    }

    ProcessResult RunStub(std::vector<std::string> argv) {
        return RunProcess(argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "TMPDIR=" + tmp.Path(),
                                 "XDG_RUNTIME_DIR=" + runtime.Path()});
    }

    bool FoldersUntouched() const {
        return std::filesystem::is_empty(tmp.Path()) && std::filesystem::is_empty(runtime.Path());
    }

    JobFixture job;
    TempDir tmp;
    TempDir runtime;
};

TEST_F(StubTerminalTest, InfoShowsTheSettingsAndEveryItemWithoutPasswords) {
    job.WriteJob("Password=topsecret\nAutoStart=1\n", "ShowFileNameOnly=1\nComment=x\n");
    ProcessResult info = RunStub({BuildStub(), "--info"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.out,
              "Title: Verlo test\nRevision: 3\nPassword: set\nDestinationKind: 2\n"
              "DestinationFolder: \nAutoStart: yes\nExitWhenDone: no\n"
              "OverwriteWithoutAsking: no\nOpenWithoutAsking: no\nListMode: 0\n"
              "Skin: skin.ini\nItems: 2\n\n"
              "a.bin\n  URL: http://127.0.0.1/a.bin\n  Size: 1,000 bytes\n  Protocol: HTTP\n"
              "  Threaded: yes\n  User: \n  Password: unset\n\n"
              "ftp://127.0.0.1/b.bin\n  URL: ftp://127.0.0.1/b.bin\n"
              "  Size: as the server says\n  Protocol: FTP\n  Threaded: no\n  User: anna\n"
              "  Password: set\n");
    EXPECT_EQ(info.err, "");
    EXPECT_TRUE(FoldersUntouched());
}

TEST_F(StubTerminalTest, ListShowsThePackedFilesWithTheirSizes) {
    ProcessResult list = RunStub({BuildStub(), "--list"});
    EXPECT_EQ(list.status, 0) << list.err;
    std::vector<std::string> names = {"skin.ini", "main.jpg", "mask.bmp",
                                      "over.jpg", "down.jpg", "disabled.jpg"};
    std::string expected;
    for (const std::string& name : names) {
        expected += name + "  " +
                    std::to_string(std::filesystem::file_size(job.dir.File("skin/" + name))) +
                    " bytes\n";
    }
    EXPECT_EQ(list.out, expected + "readme.txt  7 bytes\n");
    EXPECT_TRUE(FoldersUntouched());
}

TEST_F(StubTerminalTest, VersionNamesVerloAndThePackage) {
    ProcessResult built = RunStub({BuildStub(), "--version"});
    EXPECT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "Verlo " VERLO_VERSION "\nTitle: Verlo test\nRevision: 3\n");
    ProcessResult bare = RunStub({VERLO_STUB, "--version"});
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out, "Verlo " VERLO_VERSION "\n") << "a stub without a package";
    EXPECT_TRUE(FoldersUntouched());
}

TEST_F(StubTerminalTest, InfoOnAStubWithoutPackageSaysWhyAndExits255) {
    ProcessResult info = RunStub({VERLO_STUB, "--info"});
    EXPECT_EQ(info.status, 255);
    EXPECT_EQ(info.out, "");
    EXPECT_EQ(info.err,
              "verlo-stub: Error: Error: this file does not appear to be a Verlo "
              "file.\nverlo-stub: Error: Error opening " +
                  std::filesystem::canonical(VERLO_STUB).string() + " to read package.\n");
}

TEST_F(StubTerminalTest, HelpAndUnusableArguments) {
    ProcessResult help = RunStub({VERLO_STUB, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: verlo-stub ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--silent"), std::string::npos);
    ProcessResult wrong = RunStub({VERLO_STUB, "--target", "/tmp"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err,
              "verlo-stub: --target works only with --silent\n"
              "Run the stub with --help for its options.\n");
}

}  // namespace
