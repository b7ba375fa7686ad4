// SPDX-License-Identifier: MIT
// The stub started with arguments: no window, no display, and for --help, --version,
// --info and --list no lock and nothing written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "app/StubOptions.h"
#include "app/TerminalLine.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedFtpServer.h"
#include "peers/SilentListener.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

using Mode = app::StubOptions::Mode;

// One row of the option table. The mode is compared only for rows with an empty error, so the
// Mode::Window in the refused rows is filler that nothing reads.
struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    Mode mode;
    std::string error;  // empty when the arguments are usable
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const OptionsCase& value, std::ostream* out) {
    *out << value.name;
}

class StubOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(StubOptionsTest, ChoosesTheModeOrSaysWhatIsWrong) {
    app::StubOptions options;
    std::string error;
    // Parse has to return true exactly when the row expects no error, so this one comparison
    // covers usable and refused arguments alike.
    EXPECT_EQ(options.Parse(GetParam().args, error), GetParam().error.empty());
    // Checked for usable rows too: a successful parse must leave the error text empty.
    EXPECT_EQ(error, GetParam().error);
    if (GetParam().error.empty()) {
        EXPECT_EQ(options.RunMode, GetParam().mode);
    }
}

// The refused rows pin the exact wording, which names the offending option or argument. Naming one
// mode twice is accepted, while two different modes are refused, except that help wins over
// another mode. The lambda turns each row's name into part of the test name, so names must be
// unique and hold only letters, digits and underscores.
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

// One row for the forms an argument can take. An empty optional means the option was not given,
// which is a different result from an empty string. In rows with an error neither optional is
// compared.
struct FormsCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> target;
    std::optional<std::string> passwordFile;
    std::string error;  // empty when the arguments are usable
};

void PrintTo(const FormsCase& value, std::ostream* out) {
    *out << value.name;
}

// A fixture class of its own, because a parameterised GoogleTest fixture has one parameter type
// and this table needs more columns than OptionsCase.
class StubArgumentFormsTest : public testing::TestWithParam<FormsCase> {};

// The stub reads its arguments the GNU way; what each form means, or why it is refused.
TEST_P(StubArgumentFormsTest, ReadsTheValueOrNamesTheArgument) {
    app::StubOptions options;
    std::string error;
    EXPECT_EQ(options.Parse(GetParam().args, error), GetParam().error.empty());
    EXPECT_EQ(error, GetParam().error);
    if (GetParam().error.empty()) {
        // Holds for each usable row because all of them pass --silent, in one row shortened to
        // --sil. A new row for another mode would need a column for it.
        EXPECT_EQ(options.RunMode, Mode::Silent);
        EXPECT_EQ(options.Target, GetParam().target);
        EXPECT_EQ(options.PasswordFile, GetParam().passwordFile);
    }
}

// The rows fix how values are split off. A joined value starts after the first equals sign, so
// --target=/a=b gives /a=b. A separate value is the next argument whatever it looks like, so
// --target --quiet takes "--quiet" as the folder and does not switch quiet on. Joined short
// letters are refused at the first unknown one, so -qv names -q. A shortened name is reported in
// full, so --ver appears as --version.
INSTANTIATE_TEST_SUITE_P(
    Stub, StubArgumentFormsTest,
    testing::Values(
        FormsCase{
            "ValuesApart", {"--silent", "--target", "/t", "--password-file", "p"}, "/t", "p", ""},
        FormsCase{"ValuesJoined", {"--silent", "--target=/t", "--password-file=p"}, "/t", "p", ""},
        FormsCase{"ValueWithAnEqualsSign", {"--silent", "--target=/a=b"}, "/a=b", {}, ""},
        FormsCase{"ValueLikeAnOption", {"--silent", "--target", "--quiet"}, "--quiet", {}, ""},
        FormsCase{"OptionsAfterTheMode", {"--target", "/t", "--silent"}, "/t", {}, ""},
        FormsCase{"AbbreviatedNames", {"--sil", "--tar=/t", "--pass", "p"}, "/t", "p", ""},
        FormsCase{"LaterValueWins", {"--silent", "--target=/a", "--target=/b"}, "/b", {}, ""},
        FormsCase{"EmptyJoinedValue", {"--silent", "--target="}, {}, {}, "--target needs a folder"},
        FormsCase{
            "UnknownWithValue", {"--silent", "--colour=red"}, {}, {}, "unknown option --colour"},
        FormsCase{"UnknownShort", {"--silent", "-x"}, {}, {}, "unknown option -x"},
        FormsCase{"UnknownJoinedShort", {"--silent", "-qv"}, {}, {}, "unknown option -q"},
        FormsCase{"ValueNotTaken", {"--silent", "--quiet=yes"}, {}, {}, "--quiet takes no value"},
        FormsCase{"AbbreviatedModeNamedInFull",
                  {"--silent", "--ver"},
                  {},
                  {},
                  "--silent and --version cannot be used together"},
        FormsCase{"OperandAfterDashDash",
                  {"--silent", "--", "--quiet"},
                  {},
                  {},
                  "unexpected argument --quiet"},
        FormsCase{"HelpAfterDashDash", {"--", "-h"}, {}, {}, "unexpected argument -h"}),
    [](const testing::TestParamInfo<FormsCase>& info) { return info.param.name; });

// A stub built by verlo-pack, run without any display and with private folders, so that
// a test can see that the reporting modes leave them alone.
class StubTerminalTest : public testing::Test {
protected:
    // Packs the job file as it is at the time of the call, so a test that writes its own job must
    // do that first. The result goes to the same path each time: a second call replaces the stub
    // of the first. The path lies in the job's folder, outside the folders that FoldersUntouched
    // looks at.
    std::string BuildStub() {
        ProcessResult built =
            RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
        // An ASSERT cannot be used in a function that returns a value, so after a failed build the
        // test goes on with the path and fails again at the run.
        EXPECT_EQ(built.status, 0) << built.err;
        return job.dir.File("setup");
    }

    // The first element of argv is the program to run; the rest are its arguments.
    ProcessResult RunStub(std::vector<std::string> argv) { return RunProcess(argv, Environment()); }

    // Both display variables are empty, so a stub that tried to open a window would have none to
    // open it on. The other three point at this test's own folders, which keeps locks and state of
    // the user's real session out of the results.
    std::vector<std::string> Environment() const {
        return {"DISPLAY=", "WAYLAND_DISPLAY=", "TMPDIR=" + tmp.Path(),
                "XDG_RUNTIME_DIR=" + runtime.Path(), "XDG_STATE_HOME=" + state.Path()};
    }

    // A job with the test skin whose destination is the test's folder.
    void WriteSilentJob(const std::string& packageLines, const std::string& items) {
        // The package lines are placed at the end of the [Package] section, directly before the
        // items. They must therefore end with a line break when not empty, or the first [Item1]
        // header would be glued to the last setting.
        TempDir::WriteFile(job.JobPath(),
                           "[Package]\nTitle=Silent\nRevision=1\nDestinationKind=0\n"
                           "DestinationFolder=" +
                               dest.Path() + "\nSkin=skin/skin.ini\n" + packageLines + items);
    }

    // Must spell the path just as the stub derives it from TMPDIR and the user id, for example
    // verlo-1000-lock for user 1000. One test watches for the lock file in it and another blocks
    // it with a plain file.
    std::string LockFolder() const {
        return tmp.File("verlo-" + std::to_string(::getuid()) + "-lock");
    }

    // The destination folder is not part of the check. If one of the three folders has been
    // removed, is_empty throws and the test fails rather than passing by mistake.
    bool FoldersUntouched() const {
        return std::filesystem::is_empty(tmp.Path()) && std::filesystem::is_empty(runtime.Path()) &&
               std::filesystem::is_empty(state.Path());
    }

    // GoogleTest builds a new fixture object for each test, so files left by one test are not seen
    // by the next.
    JobFixture job;
    TempDir tmp;
    TempDir runtime;
    TempDir state;
    TempDir dest;
};

TEST_F(StubTerminalTest, InfoShowsTheSettingsAndEveryItemWithoutPasswords) {
    // The first item comes out under its bare file name and the second under its whole URL, so one
    // output shows both headings. The comment line is accepted in the job but does not appear in
    // the report.
    job.WriteJob("Password=topsecret\nAutoStart=1\n", "ShowFileNameOnly=1\nComment=x\n");
    ProcessResult info = RunStub({BuildStub(), "--info"});
    EXPECT_EQ(info.status, 0) << info.err;
    // The whole output is compared, so a password that leaked anywhere would fail the test. Each
    // password is reduced to "set" or "unset", both for the package and for the items.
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
    // The order matters: the listing follows the order in which the files were packed, with the
    // skin's files ahead of the package's own readme.txt.
    std::vector<std::string> names = {"skin.ini", "main.jpg", "mask.bmp",
                                      "over.jpg", "down.jpg", "disabled.jpg"};
    std::string expected;
    // The sizes are read from the skin files on disk, so changing a test image does not break the
    // test. Unlike --info, the listing prints sizes without thousands separators, which is why
    // plain to_string matches.
    for (const std::string& name : names) {
        expected += name + "  " +
                    std::to_string(std::filesystem::file_size(job.dir.File("skin/" + name))) +
                    " bytes\n";
    }
    EXPECT_EQ(list.out, expected + "readme.txt  7 bytes\n");
    EXPECT_TRUE(FoldersUntouched());
}

// A package whose packed files repeat a name, behind a copy of the stub: --list showed it
// as if the start would take it.
TEST_F(StubTerminalTest, ListEndsAtAPackedNameThatAppearsTwice) {
    // The test package already holds skin.ini as its first file, so the two added ones make three.
    // The count in the header has to be raised by hand to match the list, or the reader would not
    // get as far as the second a.bin.
    TestPackage package;
    package.Files.push_back({"a.bin", "first"});
    package.Files.push_back({"a.bin", "second"});
    package.Header.PackedFileCount = 3;
    std::string stub = TempDir::ReadFile(VERLO_STUB);
    const std::string tag = "QxOffsetSlot";
    std::size_t slot = stub.find(tag) + tag.size();
    ASSERT_LT(slot, stub.size());
    for (int i = 0; i < 4; ++i) {
        // Writes the stub's own length as four bytes, lowest first; a length of 0x00012345 becomes
        // 45 23 01 00. Since the bytes are overwritten in place, the length does not change while
        // it is being stored. The shift binds tighter than the mask, so each round picks out one
        // byte.
        stub[slot + i] = static_cast<char>(stub.size() >> (8 * i) & 0xff);
    }
    // The package is appended directly behind the program, so it begins at the offset that was
    // just stored. The chmod that follows makes the file something RunStub can execute.
    TempDir::WriteFile(job.dir.File("setup"), stub + package.Bytes());
    ::chmod(job.dir.File("setup").c_str(), 0755);

    ProcessResult list = RunStub({job.dir.File("setup"), "--list"});

    // The repeated name ends the listing as a failure, although part of the output has already
    // been written.
    EXPECT_EQ(list.status, 255);
    // Entries are printed as they are read, so both copies of a.bin appear before the error. Their
    // sizes, 5 and 6, are the lengths of "first" and "second".
    EXPECT_EQ(list.out, "skin.ini  " + std::to_string(package.Files[0].Data.size()) +
                            " bytes\na.bin  5 bytes\na.bin  6 bytes\n");
    EXPECT_NE(list.err.find("the packed file name \"a.bin\" appears twice"), std::string::npos)
        << list.err;
}

TEST_F(StubTerminalTest, VersionNamesVerloAndThePackage) {
    ProcessResult built = RunStub({BuildStub(), "--version"});
    EXPECT_EQ(built.status, 0) << built.err;
    // VERLO_VERSION is joined to its neighbours as adjacent string literals, so it must be defined
    // as a quoted string.
    EXPECT_EQ(built.out, "Verlo " VERLO_VERSION "\nTitle: Verlo test\nRevision: 3\n");
    // A stub without a package still answers --version with status 0 and leaves out the title and
    // revision, whereas --info on the same file is an error.
    ProcessResult bare = RunStub({VERLO_STUB, "--version"});
    EXPECT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(bare.out, "Verlo " VERLO_VERSION "\n") << "a stub without a package";
    EXPECT_TRUE(FoldersUntouched());
}

// The bare stub, and a stub stripped after it was built, say what is wrong and what to
// do, once. (They used to say "Error: Error: this file does not appear to be a Verlo
// file." and only "Error opening ... to read package.")
TEST_F(StubTerminalTest, InfoOnAStubWithoutPackageSaysWhyAndExits255) {
    // The message is compared to the last character and contains the path, so symbolic links and
    // relative parts are resolved here first.
    const std::string bare = std::filesystem::canonical(VERLO_STUB).string();
    const std::string stripped = BuildStub();
    // With sh -c the first argument after the script becomes $0, so the path needs no quoting of
    // its own. strip rewrites the executable from its known sections and drops what was appended
    // behind them, which here is the package.
    ASSERT_EQ(RunProcess({"/bin/sh", "-c", "strip \"$0\"", stripped}).status, 0);
    const std::string bareText = "verlo-stub: Error: " + bare +
                                 " is the bare stub and carries no package. Build a stub with "
                                 "its package with verlo-pack build.\n";
    const std::string strippedText = "verlo-stub: Error: The package is missing from " + stripped +
                                     ": the file was cut short or stripped after it was built. "
                                     "Build it again with verlo-pack build.\n";
    // Two stubs times two modes give four runs. Each stub must give the same text for --info and
    // --silent, which shows that the missing package is reported alike whether the stub would
    // report or download.
    for (const auto& [stub, text] :
         {std::pair{bare, bareText}, std::pair{stripped, strippedText}}) {
        for (const char* mode : {"--info", "--silent"}) {
            ProcessResult run = RunStub({stub, mode});
            EXPECT_EQ(run.status, 255) << stub << " " << mode;
            EXPECT_EQ(run.out, "") << stub << " " << mode;
            EXPECT_EQ(run.err, text) << stub << " " << mode;
        }
    }
}

// Requested help goes to standard output with status 0; a usage error goes to standard error with
// status 2 and leaves standard output empty. Both runs use the bare stub, so neither answer
// depends on a package.
TEST_F(StubTerminalTest, HelpAndUnusableArguments) {
    ProcessResult help = RunStub({VERLO_STUB, "--help"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(help.out.rfind("usage: verlo-stub ", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--silent"), std::string::npos);
    ProcessResult wrong = RunStub({VERLO_STUB, "--target", "/tmp"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.out, "");
    EXPECT_EQ(wrong.err,
              "verlo-stub: --target works only with --silent\n"
              "Run the stub with --help for its options.\n");
}

// Both protocols, a threaded and a synchronous item, as the window runs them.
TEST_F(StubTerminalTest, SilentDownloadsEveryItemAndExitsZero) {
    // Both servers must be running before the job is written, because their addresses go into its
    // text.
    NginxServer http;
    FtpServer ftp;
    http.Serve("web.bin", PatternedBody('w', 300000));
    ftp.Serve("ftp.bin", PatternedBody('f', 100000));
    WriteSilentJob(
        "", "[Item1]\nId=1\nUrl=" + http.Url("web.bin") +
                "\nShowFileNameOnly=1\nThreaded=1\n[Item2]\nId=2\nUrl=" + ftp.Url("ftp.bin") +
                "\nShowFileNameOnly=1\nProtocol=ftp\nUser=" + FtpServer::kUser +
                "\nPassword=" + FtpServer::kPassword + "\nThreaded=0\n");
    ProcessResult run = RunStub({BuildStub(), "--silent"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The threaded item and the synchronous one run at the same time: either may end first.
    for (const char* line : {"verlo-stub: web.bin: Completed, 300,000 bytes\n",
                             "verlo-stub: ftp.bin: Completed, 100,000 bytes\n"}) {
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    }
    const std::string completed = "verlo-stub: Message: Download completed!\n";
    // Each completion line is 46 characters long: 12 for "verlo-stub: ", 9 for the file name with
    // its colon and space, 11 for "Completed, ", 13 for the size and 1 for the line break. With
    // both lines found above and the message checked below, the exact total proves that nothing
    // else was printed.
    EXPECT_EQ(run.err.size(), 2 * 46 + completed.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - completed.size()), completed);
    EXPECT_EQ(run.out, "");
    // Compared inside EXPECT_TRUE so that a mismatch does not print hundreds of thousands of
    // bytes, as EXPECT_EQ would.
    EXPECT_TRUE(TempDir::ReadFile(dest.File("web.bin")) == PatternedBody('w', 300000));
    EXPECT_TRUE(TempDir::ReadFile(dest.File("ftp.bin")) == PatternedBody('f', 100000));

    // The second run finds both files already in the destination. It must still end with status 0
    // and must not stop to ask.
    ProcessResult again = RunStub({BuildStub(), "--silent", "--quiet"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "") << "quiet prints only errors";
}

// One item missing on the server and one whose size is not the job's: the others are
// downloaded, the run ends incomplete and says why for each.
TEST_F(StubTerminalTest, AnIncompleteRunExitsOneAndSaysWhy) {
    NginxServer http;
    http.Serve("good.bin", PatternedBody('g', 5000));
    http.Serve("other.bin", PatternedBody('o', 5000));
    // The three items need different outcomes from one server: good.bin is complete, gone.bin is
    // not served, and other.bin has 5000 bytes where the job says 4000.
    WriteSilentJob("", "[Item1]\nId=1\nUrl=" + http.Url("good.bin") +
                           "\nShowFileNameOnly=1\n[Item2]\nId=2\nUrl=" + http.Url("gone.bin") +
                           "\nShowFileNameOnly=1\n[Item3]\nId=3\nUrl=" + http.Url("other.bin") +
                           "\nShowFileNameOnly=1\nSize=4000\n");
    ProcessResult run = RunStub({BuildStub(), "--silent", "--quiet"});
    EXPECT_EQ(run.status, 1) << run.err;
    // Standard error must begin with this line, so under --quiet nothing comes before the first
    // error.
    EXPECT_EQ(
        run.err.rfind("verlo-stub: gone.bin: File does not exist on the server (HTTP 404)\n", 0),
        0u)
        << run.err;
    // The leading line break means the text must start a line of its own after the first one. The
    // missing file is thus reported twice: when the server answers, and again with the last error
    // once the retries are used up.
    EXPECT_NE(run.err.find("\nverlo-stub: gone.bin: Maximum number of retries has been reached.  "
                           "Check you internet connection and try again later. Last error: File "
                           "does not exist on the server (HTTP 404).\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("\nverlo-stub: other.bin: The file size returned, 5000 bytes, is not "
                           "the same as the file size specified. This file will not be "
                           "downloaded!\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Completed"), std::string::npos) << "quiet";
    EXPECT_TRUE(TempDir::ReadFile(dest.File("good.bin")) == PatternedBody('g', 5000));
    // The size is compared before the file is stored, so a mismatch leaves no file behind, not
    // even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dest.File("other.bin")));
}

// A server's reply reaches the terminal with its control characters escaped, as
// verlo-pack prints package texts: it cannot set the terminal's title, clear the screen
// and paint a message of its own. The run's last word comes after the items' errors.
TEST_F(StubTerminalTest, ServerTextIsEscapedAndTheLastWordComesLast) {
    FtpScript script;
    // The reply ends with the words of the success message, so a terminal that obeyed the codes
    // would show a false result. In the C++ literal each hexadecimal escape is followed by a
    // character that is not a hex digit; otherwise the compiler would read that character into the
    // escape.
    script.replies = {{"USER", "421 \x1b]0;Owned\x07\x1b[2JDownload completed!\r\n"}};
    ScriptedFtpServer ftp(script);
    WriteSilentJob("", "[Item1]\nId=1\nUrl=" + ftp.Url("f.bin") +
                           "\nShowFileNameOnly=1\nProtocol=ftp\nUser=u\nPassword=p\n");
    ProcessResult run = RunStub({BuildStub(), "--silent"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x07'), std::string::npos) << run.err;
    // The doubled backslashes stand for one in the output: the escape byte arrives as the four
    // visible characters \x1b, and the rest of the reply stays readable.
    EXPECT_NE(run.err.find("\\x1b]0;Owned\\x07\\x1b[2JDownload completed!"), std::string::npos)
        << run.err;
    const std::string last = "\nverlo-stub: Message: Download incomplete!\n";
    // Must stop the test here: with shorter output the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(run.err.size(), last.size());
    EXPECT_EQ(run.err.substr(run.err.size() - last.size()), last) << run.err;
}

TEST_F(StubTerminalTest, TargetReplacesTheDestinationAndIsCreated) {
    NginxServer http;
    http.Serve("t.bin", PatternedBody('t', 3000));
    WriteSilentJob("", "[Item1]\nId=1\nUrl=" + http.Url("t.bin") + "\n");
    // Neither "new" nor "deeper" exists, so the stub has to create both levels. The folder lies
    // below the job's own destination, which lets the last check tell whether the file went to the
    // job's folder instead.
    std::string target = dest.File("new/deeper");
    ProcessResult run = RunStub({BuildStub(), "--silent", "--quiet", "--target", target});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(TempDir::ReadFile(target + "/t.bin") == PatternedBody('t', 3000));
    EXPECT_FALSE(std::filesystem::exists(dest.File("t.bin")));
}

// "~/" in --target is the home folder even where no shell expanded it; a folder that
// cannot be made is reported once.
TEST_F(StubTerminalTest, TargetUnderTheHomeFolderAndAFolderThatCannotBeMade) {
    NginxServer http;
    http.Serve("t.bin", PatternedBody('t', 3000));
    WriteSilentJob("", "[Item1]\nId=1\nUrl=" + http.Url("t.bin") + "\n");
    std::vector<std::string> env = Environment();
    // The home folder is the destination folder, so ~/t has to become the folder t inside it.
    env.push_back("HOME=" + dest.Path());
    const std::string stub = BuildStub();
    // The single quotes keep the shell from expanding the tilde, so the stub receives it as typed.
    // The script first changes to the tmp folder, because a stub that took the tilde literally
    // would create a folder named ~ there, where the check below finds it.
    ProcessResult home = RunProcess(
        {"/bin/sh", "-c", "cd \"$1\" && \"$0\" --silent --quiet --target '~/t'", stub, tmp.Path()},
        env);
    EXPECT_EQ(home.status, 0) << home.err;
    EXPECT_TRUE(TempDir::ReadFile(dest.File("t/t.bin")) == PatternedBody('t', 3000));
    EXPECT_FALSE(std::filesystem::exists(tmp.File("~"))) << "a folder named ~";

    // A plain file as the parent makes creating the subfolder fail for any user. Removing write
    // permission would not stop a test run as root.
    TempDir::WriteFile(dest.File("file"), "a file, not a folder");
    ProcessResult cannot = RunStub({stub, "--silent", "--target", dest.File("file/sub")});
    EXPECT_EQ(cannot.status, 1) << cannot.err;
    // Said once: the text starts with "Error" itself.
    EXPECT_EQ(cannot.err,
              "verlo-stub: Error creating destination directory " + dest.File("file/sub") + "\n");
}

// Ctrl-C at the password prompt ends the stub with the terminal's echo on again.
TEST_F(StubTerminalTest, CtrlCAtThePasswordPromptLeavesTheEchoOn) {
    // The item only makes the job complete; the run is meant to end at the prompt, before any
    // download.
    WriteSilentJob("Password=open sesame\n", "[Item1]\nId=1\nUrl=http://127.0.0.1:1/p.bin\n");
    // The shell must outlive the interrupt to read the terminal's settings afterwards. A trap with
    // a command does that and is reset in the child, so the stub is still interrupted; an empty
    // trap would be inherited and make the stub ignore Ctrl-C. The settings are split into one
    // word per line, and grep -x keeps only echo or -echo, not longer names such as echoe.
    ProcessResult run = RunInTerminal(
        {"/bin/sh", "-c",
         "trap true INT; \"$0\" --silent; stty -a | tr ' ;' '\\n\\n' | grep -x -- '-\\?echo'",
         BuildStub()},
        Environment(), "Package password: ", "\x03");
    EXPECT_NE(run.out.find("echo\r\n"), std::string::npos) << run.out;
    // Needed besides the check above, since "-echo" also ends in "echo" and would satisfy that
    // one.
    EXPECT_EQ(run.out.find("-echo"), std::string::npos) << run.out;
}

struct PasswordCase {
    const char* name;
    std::string shell;  // runs the stub as "$0" with the password file as "$1"
    std::string fileText;
    int status;
    std::string err;  // how standard error begins
};

void PrintTo(const PasswordCase& value, std::ostream* out) {
    *out << value.name;
}

// The parameter comes in through WithParamInterface because StubTerminalTest already derives from
// testing::Test, and TestWithParam would add a second copy of that base.
class SilentPasswordTest : public StubTerminalTest,
                           public testing::WithParamInterface<PasswordCase> {};

TEST_P(SilentPasswordTest, TakesOneAttempt) {
    const PasswordCase& c = GetParam();
    NginxServer http;
    http.Serve("p.bin", PatternedBody('p', 2000));
    WriteSilentJob("Password=open sesame\n", "[Item1]\nId=1\nUrl=" + http.Url("p.bin") + "\n");
    // Written for all rows, including those that read the password from somewhere else. It lies
    // beside the download, under another name.
    TempDir::WriteFile(dest.File("password"), c.fileText);
    // In a row with a pipe the shell returns the status of the last command, which is the stub, so
    // the status below is the stub's own.
    ProcessResult run =
        RunProcess({"/bin/sh", "-c", c.shell, BuildStub(), dest.File("password")}, Environment());
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    // An empty prefix matches any text, so the check above proves nothing for the successful rows.
    // This one requires their standard error to be empty.
    EXPECT_EQ(c.err.empty(), run.err.empty()) << run.err;
    // The file must be there exactly when the status is 0, so a refused password may not leave a
    // download behind.
    EXPECT_EQ(std::filesystem::exists(dest.File("p.bin")), c.status == 0);
}

// Status 255 means a password was read and is wrong; status 2 means none could be read. Empty
// standard input counts as a wrong password, not as an unreadable one. Only the first line counts,
// without its line ending, so "open sesame\r\nmore\n" is accepted, while a capital O is refused.
// The unreadable file is simply a path that does not exist.
INSTANTIATE_TEST_SUITE_P(
    Stub, SilentPasswordTest,
    testing::Values(
        PasswordCase{"FromAFile", "\"$0\" --silent --quiet --password-file \"$1\"", "open sesame\n",
                     0, ""},
        PasswordCase{"FromAFileWithCrLf", "\"$0\" --silent --quiet --password-file \"$1\"",
                     "open sesame\r\nmore\n", 0, ""},
        PasswordCase{"FromAPipe", "printf 'open sesame\\n' | \"$0\" --silent --quiet", "", 0, ""},
        PasswordCase{"WrongFromAPipe", "printf 'Open sesame\\n' | \"$0\" --silent", "", 255,
                     "verlo-stub: Error: Invalid password!\n"},
        PasswordCase{"NothingOnStandardInput", "\"$0\" --silent </dev/null", "", 255,
                     "verlo-stub: Error: Invalid password!\n"},
        PasswordCase{"UnreadableFile", "\"$0\" --silent --password-file \"$1.none\"", "", 2,
                     "verlo-stub: cannot read the password file "},
        // Endless inputs are read up to a limit, not for ever while the lock is held.
        PasswordCase{"EndlessFile", "\"$0\" --silent --password-file /dev/zero", "", 2,
                     "verlo-stub: the password file /dev/zero holds no password: its first line "
                     "is longer than 4096 bytes\n"},
        PasswordCase{"EndlessStandardInput", "yes | tr -d '\\n' | \"$0\" --silent", "", 2,
                     "verlo-stub: standard input holds no password: its first line is longer "
                     "than 4096 bytes\n"}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return info.param.name; });

// On a terminal the password is typed without echo, and one line keeps showing what the
// run does until the lines that stay.
TEST_F(StubTerminalTest, OnATerminalThePasswordIsNotEchoedAndOneLineShowsTheRun) {
    NginxServer http;
    http.Serve("p.bin", PatternedBody('p', 2000));
    WriteSilentJob("Password=open sesame\n",
                   "[Item1]\nId=1\nShowFileNameOnly=1\nUrl=" + http.Url("p.bin") + "\n");
    // Sends the password once the prompt has appeared. What the stub prints, including its
    // verlo-stub lines, comes back in out, as a user would see it on the screen.
    ProcessResult run = RunInTerminal({BuildStub(), "--silent"}, Environment(),
                                      "Package password: ", "open sesame\n");
    EXPECT_EQ(run.status, 0) << run.out;
    // Had the echo been on, the terminal would have returned the typed text as part of the output.
    EXPECT_EQ(run.out.find("open sesame"), std::string::npos) << run.out;
    // The carriage return goes back to the first column and the escape code clears to the end of
    // the line, so each state replaces the one before. The completion line below starts the same
    // way to wipe the last state, and then ends with a line break so that it stays.
    EXPECT_NE(run.out.find("\r\x1b[K Validating p.bin.  Please Wait..."), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\r\x1b[Kverlo-stub: p.bin: Completed, 2,000 bytes\r\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(TempDir::ReadFile(dest.File("p.bin")) == PatternedBody('p', 2000));
}

// The rate is in bytes per second, and a total of 0 stands for a size that is not known.
struct ProgressCase {
    const char* name;
    std::uint64_t done;
    std::uint64_t total;
    std::uint64_t rate;
    std::string text;
};

void PrintTo(const ProgressCase& value, std::ostream* out) {
    *out << value.name;
}

class ProgressTextTest : public testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressTextTest, ShowsBytesRateAndTimeLeft) {
    const ProgressCase& c = GetParam();
    // Calls the text function directly, so these cases need neither a stub nor a terminal.
    EXPECT_EQ(app::TerminalLine::ProgressText("f.bin", c.done, c.total, c.rate), c.text);
}

// In "Running" 2,097,152 bytes are left at 1,048,576 a second, which gives 0:02, and the rate is
// divided by 1024. In "Hours" 14,745,600 bytes at 2048 a second take 7200 seconds, shown as
// 2:00:00. The time is left out when the rate is 0, when the total is unknown and when nothing
// remains; an unknown total drops the "of" part as well.
INSTANTIATE_TEST_SUITE_P(
    Stub, ProgressTextTest,
    testing::Values(
        ProgressCase{"Running", 1048576, 3145728, 1048576,
                     "f.bin  1,048,576 of 3,145,728 bytes  1024 K bytes/sec  0:02 left"},
        ProgressCase{"Hours", 0, 7200 * 2048ull, 2048,
                     "f.bin  0 of 14,745,600 bytes  2 K bytes/sec  2:00:00 left"},
        ProgressCase{"NoRateYet", 10, 20, 0, "f.bin  10 of 20 bytes  0 K bytes/sec"},
        ProgressCase{"UnknownTotal", 5000, 0, 4096, "f.bin  5,000 bytes  4 K bytes/sec"},
        ProgressCase{"Done", 20, 20, 4096, "f.bin  20 of 20 bytes  4 K bytes/sec"}),
    [](const testing::TestParamInfo<ProgressCase>& info) { return info.param.name; });

// The first copy waits for a server that never answers while a second one starts, in
// another session: without a runtime folder. The lock is the user's, whatever runtime
// folder a session has (two sessions used to take two locks and both ran).
TEST_F(StubTerminalTest, ASecondSilentCopyIsRefused) {
    SilentListener silent;
    // The first copy has to hang while it holds the lock. If it could finish early, the second
    // would be free to run and the test would prove nothing.
    ASSERT_TRUE(silent.Full());
    WriteSilentJob(
        "", "[Item1]\nId=1\nUrl=http://127.0.0.1:" + std::to_string(silent.Port()) + "/x.bin\n");
    // The second copy starts once the kernel lists the first copy's lock. Probing with
    // `flock -n` instead took the lock for a moment, and a first copy that tried just
    // then was refused itself and left the probe waiting for ever. The probe gives up
    // after 60 s with status 99.
    ProcessResult run = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" --silent 2>/dev/null & first=$!; tries=0; "
         "until [ -e \"$1\" ] && grep -q \":$(stat -c %i \"$1\") \" /proc/locks; do "
         "tries=$((tries + 1)); [ $tries -lt 1200 ] || exit 99; sleep 0.05; done; "
         "env -u XDG_RUNTIME_DIR \"$0\" --silent; status=$?; { kill $first; wait $first; } "
         "2>/dev/null; exit $status",
         BuildStub(), LockFolder() + "/GlobalMutexForVLO.lock"},
        Environment());
    // This is the second copy's status: the script saves it before it kills the first copy and
    // waits for it. A 99 here would mean that the first copy's lock never showed up. The first
    // copy's own errors are discarded, so the text below comes from the second alone.
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err,
              "verlo-stub:  Error : The mutex failed to be created!  Only one instance of Verlo "
              "can run at one time!\n");
}

// A lock folder that cannot be used is named as the cause; it used to be reported as
// another copy running.
TEST_F(StubTerminalTest, AnUnusableLockFolderIsSaid) {
    WriteSilentJob("", "[Item1]\nId=1\nUrl=http://127.0.0.1:1/x.bin\n");
    // A plain file where the folder should be means that no lock file can be created below it.
    TempDir::WriteFile(LockFolder(), "not a folder");
    ProcessResult run = RunStub({BuildStub(), "--silent"});
    EXPECT_EQ(run.status, 255);
    // Both halves are needed: the text must not blame another copy, and it must name the path that
    // the user has to put right.
    EXPECT_EQ(run.err.find("Only one instance"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(LockFolder()), std::string::npos) << run.err;
}

}  // namespace
