// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedFtpServer.h"
#include "peers/TestCertificates.h"
#include "peers/TinyProxy.h"
#include "support/JobFixture.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

// "WIDTH HEIGHT" from a PNG's header.
std::string PngSize(const std::string& png) {
    auto number = [&png](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4 && i < png.size(); ++i) {
            value = value << 8 | static_cast<uint8_t>(png[i]);
        }
        return std::to_string(value);
    };
    return number(16) + " " + number(20);
}

// The lines the stub printed itself, each starting with its name: what libraries print
// beside them (GTK's warnings, say) is no part of what a test compares.
std::string OwnLines(const std::string& err) {
    std::string own;
    for (std::size_t at = 0; at < err.size();) {
        std::size_t end = err.find('\n', at);
        end = end == std::string::npos ? err.size() : end + 1;
        if (err.compare(at, 11, "verlo-stub:") == 0) {
            own += err.substr(at, end - at);
        }
        at = end;
    }
    return own;
}

// Builds stubs with the real verlo-pack and runs them as a user would, on the X server
// this test program runs under (with-xvfb.sh), with a private TMPDIR and XDG_RUNTIME_DIR
// and no accessibility bridge: the stubs are not looked at over AT-SPI here, and a bus
// left by an ended desktop session would only add warnings. Every message box the stub shows is
// answered by a Return key press (the desktop's core input events carry it), and what the stub
// prints is kept.
class StubProcessTest : public testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "needs an X server: runs under with-xvfb.sh";
        }
    }

    std::string BuildStub() {
        ProcessResult built =
            RunProcess({VERLO_PACK, "build", job.JobPath(), "-o", job.dir.File("setup")});
        EXPECT_EQ(built.status, 0) << built.err;
        return job.dir.File("setup");
    }

    std::vector<std::string> Environment() const {
        return {"TMPDIR=" + tmp.Path(), "XDG_RUNTIME_DIR=" + runtime.Path(),
                "XDG_STATE_HOME=" + state.Path(), "GDK_CORE_DEVICE_EVENTS=1", "NO_AT_BRIDGE=1"};
    }

    ProcessResult RunStub(const std::string& path) {
        return RunProcess({VERLO_ANSWER_BOXES, path}, Environment());
    }

    // A job with the full default skin whose items come from `items`.
    void WriteFullSkinJob(const std::string& packageLines, const std::string& items) {
        TempDir::WriteFile(job.JobPath(),
                           "[Package]\nTitle=Verlo stub test\nRevision=1\n"
                           "DestinationKind=0\nDestinationFolder=" +
                               dest.Path() + "\nSkin=" VERLO_SKINS_DIR "/full/skin.ini\n" +
                               packageLines + items);
    }

    std::string PrivateFolder() const {
        return tmp.File("verlo-" + std::to_string(::getuid())) + "/";
    }

    // The paths of the revision markers in the state folder.
    std::vector<std::string> Markers() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(state.File("verlo"))) {
            found.push_back(entry.path().string());
        }
        return found;
    }

    static void Rewrite(const std::string& path, const std::function<void(std::string&)>& change) {
        std::string bytes = TempDir::ReadFile(path);
        change(bytes);
        TempDir::WriteFile(path, bytes);
    }

    JobFixture job;
    TempDir tmp;
    TempDir runtime;
    TempDir state;
    TempDir dest;
};

TEST_F(StubProcessTest, DownloadsOverHttpAndFtpByItselfAndExitsZero) {
    NginxServer http;
    FtpServer ftp;
    http.Serve("web.bin", PatternedBody('w', 300000));
    ftp.Serve("ftp.bin", PatternedBody('f', 100000));
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\n",
                     "[Item1]\nId=1\nUrl=" + http.Url("web.bin") +
                         "\nThreaded=1\n[Item2]\nId=2\nUrl=" + ftp.Url("ftp.bin") +
                         "\nProtocol=ftp\nUser=" + FtpServer::kUser +
                         "\nPassword=" + FtpServer::kPassword + "\nThreaded=0\n");
    ProcessResult run = RunStub(BuildStub());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OwnLines(run.err), "verlo-stub: Message: Download completed!\n");
    EXPECT_EQ(TempDir::ReadFile(dest.File("web.bin")), PatternedBody('w', 300000));
    EXPECT_EQ(TempDir::ReadFile(dest.File("ftp.bin")), PatternedBody('f', 100000));
    EXPECT_TRUE(std::filesystem::is_regular_file(PrivateFolder() + "main.jpg"));
    ASSERT_EQ(Markers().size(), 1u);
    EXPECT_EQ(TempDir::ReadFile(Markers()[0]), std::string("\1\0\0\0"
                                                           "1",
                                                           5));
}

// An HTTPS nginx reached through tinyproxy with credentials (the certificate checked
// against the origin's name inside the tunnel) and an nginx on [::1], in one run.
TEST_F(StubProcessTest, DownloadsOverHttpsThroughAProxyAndFromIpv6) {
    TestCertificates certificates;
    TestCertificates::Files good = certificates.Make(TestCertificates::Kind::Good);
    TempDir noCertificates;
    NginxServer tls({"127.0.0.1", good.certificate, good.key});
    NginxServer six({"::1", "", ""});
    TinyProxy proxy({tls.Port(), "anna", "s3cret"});
    tls.Serve("tls.bin", PatternedBody('t', 300000));
    six.Serve("six.bin", PatternedBody('6', 200000));
    const std::string origin = "localhost:" + std::to_string(tls.Port());
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\n",
                     "[Item1]\nId=1\nUrl=" + tls.Url("tls.bin", origin) +
                         "\nThreaded=1\n[Item2]\nId=2\nUrl=" + six.Url("six.bin") +
                         "\nThreaded=0\n");
    std::vector<std::string> environment = Environment();
    environment.insert(
        environment.end(),
        {"https_proxy=" + proxy.Setting("anna", "s3cret"), "http_proxy=", "no_proxy=", "NO_PROXY=",
         "SSL_CERT_FILE=" + certificates.AuthorityFile(), "SSL_CERT_DIR=" + noCertificates.Path()});

    ProcessResult run = RunProcess({VERLO_ANSWER_BOXES, BuildStub()}, environment);

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OwnLines(run.err), "verlo-stub: Message: Download completed!\n");
    EXPECT_TRUE(TempDir::ReadFile(dest.File("tls.bin")) == PatternedBody('t', 300000));
    EXPECT_TRUE(TempDir::ReadFile(dest.File("six.bin")) == PatternedBody('6', 200000));
    const auto requests = proxy.Requests();
    EXPECT_FALSE(requests.empty());
    for (const std::string& request : requests) {
        EXPECT_EQ(request, "CONNECT " + origin + " HTTP/1.1");
    }
}

// FTP on ::1 from a server that refuses EPSV: the stub asks PASV and still downloads.
TEST_F(StubProcessTest, DownloadsOverFtpOnIpv6FromAServerThatRefusesEpsv) {
    FtpScript script;
    script.file = PatternedBody('e', 100000);
    ScriptedFtpServer ftp(script, "::1");
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\n",
                     "[Item1]\nId=1\nUrl=" + ftp.Url("e.bin") +
                         "\nProtocol=ftp\nUser=anna\nPassword=s3cret\nThreaded=1\n");

    ProcessResult run = RunStub(BuildStub());

    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(TempDir::ReadFile(dest.File("e.bin")) == PatternedBody('e', 100000));
    const auto commands = ftp.Commands();
    auto epsv = std::find(commands.begin(), commands.end(), "EPSV");
    ASSERT_NE(epsv, commands.end());
    EXPECT_EQ(*(epsv + 1), "PASV");
}

// The revision marker outlives the private temporary folder (a reboot empties /tmp): the
// next start of the same revision keeps a finished file and resumes a partial one,
// although the server now serves other bytes. Had the restart pass run, both files would
// hold the server's new bytes.
TEST_F(StubProcessTest, DownloadsSurviveAStartAfterTheTemporaryFolderWasEmptied) {
    NginxServer http;
    const size_t size = 200000;
    http.Serve("done.bin", PatternedBody('d', size));
    http.Serve("part.bin", PatternedBody('p', size));
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\nOverwriteWithoutAsking=1\n",
                     "[Item1]\nId=1\nUrl=" + http.Url("done.bin") +
                         "\n[Item2]\nId=2\nUrl=" + http.Url("part.bin") + "\n");
    const std::string stub = BuildStub();
    ProcessResult first = RunStub(stub);
    ASSERT_EQ(first.status, 0) << first.err;

    const std::string kept = PatternedBody('k', size);
    TempDir::WriteFile(dest.File("done.bin"), kept);
    std::filesystem::remove(dest.File("part.bin"));
    TempDir::WriteFile(dest.File("tmp_part.bin"), kept.substr(0, 1000));
    http.Serve("done.bin", PatternedBody('n', size));
    http.Serve("part.bin", PatternedBody('n', size));
    std::filesystem::remove_all(PrivateFolder());

    ProcessResult second = RunStub(stub);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(TempDir::ReadFile(dest.File("done.bin")) == kept);
    EXPECT_TRUE(TempDir::ReadFile(dest.File("part.bin")) ==
                kept.substr(0, 1000) + PatternedBody('n', size).substr(1000));
}

// The stub is killed in the middle of a download; started again, it resumes the
// temporary file to a byte-identical download.
TEST_F(StubProcessTest, AKilledDownloadResumesOnTheNextStart) {
    NginxServer http;
    const size_t size = 96u << 20;
    http.Serve("big.bin", PatternedBody('b', size));
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\n",
                     "[Item1]\nId=1\nUrl=" + http.Url("big.bin") + "\nThreaded=0\n");
    const std::string stub = BuildStub();
    const std::string partial = dest.File("tmp_big.bin");
    ProcessResult killed = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" & pid=$!; while [ \"$(stat -c %s \"$1\" 2>/dev/null || echo 0)\" -lt 1000000 ]; "
         "do sleep 0.05; done; kill -9 $pid; wait $pid; exit 0",
         stub, partial},
        Environment());
    ASSERT_EQ(killed.status, 0) << killed.err;
    const auto cut = std::filesystem::file_size(partial);
    ASSERT_GT(cut, 0u);
    ASSERT_LT(cut, size) << "killed before the end";

    ProcessResult resumed = RunStub(stub);
    EXPECT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_TRUE(TempDir::ReadFile(dest.File("big.bin")) == PatternedBody('b', size));
    EXPECT_FALSE(std::filesystem::exists(partial));
}

// Both default skins give the stub's window their size and outline; the pictures are
// kept in the build folder (window-full.png, window-classic.png).
TEST_F(StubProcessTest, OpensItsShapedWindowWithEitherDefaultSkin) {
    NginxServer http;
    http.Serve("file.bin", PatternedBody('x', 1000));
    struct Skin {
        const char* name;
        const char* size;
    };
    for (const Skin& skin : {Skin{"full", "640 480"}, Skin{"classic", "620 245"}}) {
        std::string items = "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\nComment=A file\n";
        WriteFullSkinJob(
            "ListMode=" + std::string(skin.name == std::string("classic") ? "2" : "0") + "\n",
            items);
        Rewrite(job.JobPath(), [&](std::string& text) {
            text.replace(text.find("/full/"), 6, std::string("/") + skin.name + "/");
        });
        const std::string shot = std::string(VERLO_BUILD_DIR "/window-") + skin.name + ".png";
        ProcessResult run = RunProcess(
            {"/bin/sh", "-c",
             "\"$0\" & pid=$!; xdotool search --sync --onlyvisible --name '^Verlo stub test$' "
             ">/dev/null; sleep 1; \"$1\" \"$2\" 'Verlo stub test'; status=$?; kill $pid; "
             "wait $pid; exit $status",
             BuildStub(), VERLO_SCREENSHOT, shot},
            Environment());
        EXPECT_EQ(run.status, 0) << skin.name << run.err;
        EXPECT_EQ(PngSize(TempDir::ReadFile(shot)), skin.size) << skin.name;
    }
}

// Every stub has one identity for window managers: its windows and its boxes carry the
// WM_CLASS "verlo-stub", "Verlo", and the window its title and icon for task lists.
TEST_F(StubProcessTest, ItsWindowsCarryOneProgramIdentity) {
    NginxServer http;
    http.Serve("file.bin", PatternedBody('i', 1000));
    WriteFullSkinJob("AutoStart=1\n", "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\n");
    ProcessResult run = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" & pid=$!; win=$(xdotool search --sync --onlyvisible --name '^Verlo stub "
         "test$' | head -n 1); xprop -id \"$win\" WM_CLASS _NET_WM_NAME; xprop -id \"$win\" "
         "_NET_WM_ICON | head -n 1; box=$(xdotool search --sync --onlyvisible --name "
         "'^Message$' | head -n 1); xprop -id \"$box\" WM_CLASS; kill $pid; wait $pid; exit 0",
         BuildStub()},
        Environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "WM_CLASS(STRING) = \"verlo-stub\", \"Verlo\"\n"
              "_NET_WM_NAME(UTF8_STRING) = \"Verlo stub test\"\n"
              "_NET_WM_ICON(CARDINAL) = \tIcon (48 x 48):\n"
              "WM_CLASS(STRING) = \"verlo-stub\", \"Verlo\"\n");
}

// A message box closed with Escape or with the window manager's close request answers as
// its only button would, and the stub goes on (here: ends, the download done). GTK had
// destroyed the box already, and the stub destroyed it a second time. (xdotool's own
// complaints go nowhere: its key release finds the box gone.)
TEST_F(StubProcessTest, AMessageBoxClosedByEscapeOrCloseEndsCleanly) {
    NginxServer http;
    http.Serve("file.bin", PatternedBody('x', 1000));
    WriteFullSkinJob("AutoStart=1\nExitWhenDone=1\n",
                     "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\n");
    const std::string stub = BuildStub();
    const std::string closes[] = {"xdotool key --window \"$box\" Escape 2>/dev/null",
                                  std::string(VERLO_CLOSE_WINDOW) + " \"$box\""};
    for (const std::string& close : closes) {
        ProcessResult run = RunProcess(
            {"/bin/sh", "-c",
             "\"$0\" & pid=$!; box=$(xdotool search --sync --onlyvisible --name '^Message$' | "
             "head -n 1); sleep 0.3; " +
                 close + "; wait $pid",
             stub},
            Environment());
        EXPECT_EQ(run.status, 0) << close << run.err;
        EXPECT_EQ(OwnLines(run.err), "verlo-stub: Message: Download completed!\n") << close;
        std::filesystem::remove(dest.File("file.bin"));
    }
}

// The stub used from the keyboard alone: Enter presses Download; Tab reaches Download
// (from the list, which has the focus once the sizes are known: Exit, Minimize, About,
// Browse, Download) and Space presses it; each downloads the file and shows the end's box,
// closed with Escape. Alt+F4 closes the window, as a window manager would. (xdotool's own
// complaints go nowhere: it asks the X server for the focus, which no window manager keeps,
// and its key release after Alt+F4 finds the window gone.)
TEST_F(StubProcessTest, KeysAloneDownloadOrClose) {
    NginxServer http;
    http.Serve("file.bin", PatternedBody('k', 1000));
    WriteFullSkinJob("ExitWhenDone=1\n", "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\n");
    const std::string stub = BuildStub();
    struct Case {
        const char* keys;
        bool downloads;
    } cases[] = {{"Return", true}, {"Tab Tab Tab Tab Tab space", true}, {"alt+F4", false}};
    for (const Case& t : cases) {
        ProcessResult run = RunProcess(
            {"/bin/sh", "-c",
             "\"$0\" & pid=$!; win=$(xdotool search --sync --onlyvisible --name '^Verlo stub "
             "test$' | head -n 1); sleep 1; xdotool key --window \"$win\" $1 2>/dev/null; "
             "if [ \"$2\" = yes ]; then box=$(xdotool search --sync --onlyvisible --name "
             "'^Message$' | head -n 1); sleep 0.3; xdotool key --window \"$box\" Escape "
             "2>/dev/null; fi; wait $pid",
             stub, t.keys, t.downloads ? "yes" : "no"},
            Environment());
        EXPECT_EQ(run.status, 0) << t.keys << run.err;
        EXPECT_EQ(OwnLines(run.err),
                  t.downloads ? "verlo-stub: Message: Download completed!\n" : "")
            << t.keys;
        EXPECT_EQ(std::filesystem::exists(dest.File("file.bin")), t.downloads) << t.keys;
        std::filesystem::remove(dest.File("file.bin"));
    }
}

// Enter pressed again while the run it started goes on (the server sends slowly) does
// nothing: the run completes and the window stays until the end's box. It used to stop
// the run and close the window.
TEST_F(StubProcessTest, EnterDuringARunLetsItGoOn) {
    NginxServer http({}, "location = /slow.bin { limit_rate_after 64k; limit_rate 128k; }");
    http.Serve("slow.bin", PatternedBody('s', 384 * 1024));
    WriteFullSkinJob("ExitWhenDone=1\n", "[Item1]\nId=1\nUrl=" + http.Url("slow.bin") + "\n");
    ProcessResult run = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" & pid=$!; win=$(xdotool search --sync --onlyvisible --name '^Verlo stub "
         "test$' | head -n 1); sleep 1; xdotool key --window \"$win\" Return 2>/dev/null; "
         "while kill -0 $pid 2>/dev/null && [ ! -s \"$1\" ]; do sleep 0.1; done; "
         "xdotool key --window \"$win\" Return 2>/dev/null; box=; "
         "while kill -0 $pid 2>/dev/null && [ -z \"$box\" ]; do sleep 0.1; "
         "box=$(xdotool search --onlyvisible --name '^Message$' | head -n 1); done; "
         "[ -n \"$box\" ] && { sleep 0.3; xdotool key --window \"$box\" Escape 2>/dev/null; }; "
         "wait $pid",
         BuildStub(), dest.File("tmp_slow.bin")},
        Environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OwnLines(run.err), "verlo-stub: Message: Download completed!\n");
    EXPECT_EQ(TempDir::ReadFile(dest.File("slow.bin")), PatternedBody('s', 384 * 1024));
}

// A press on a list row or on the scroll bar released over Exit is no click: the stub
// keeps running (it used to end). A press and release on Exit ends it.
TEST_F(StubProcessTest, OnlyAPressAndReleaseOnExitEndsTheStub) {
    NginxServer http;
    http.Serve("file.bin", PatternedBody('x', 1000));
    WriteFullSkinJob("", "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\n");
    // Points in the full skin's window: a list row, the scroll bar, the Exit button.
    ProcessResult run = RunProcess(
        {"/bin/sh", "-c",
         "\"$0\" & pid=$!; win=$(xdotool search --sync --onlyvisible --name '^Verlo stub "
         "test$' | head -n 1); sleep 1; "
         "for from in '100 115' '613 200'; do xdotool mousemove --window \"$win\" $from "
         "mousedown 1 mousemove --window \"$win\" 613 20 mouseup 1; sleep 0.5; "
         "kill -0 $pid 2>/dev/null || { echo \"ended by a release pressed at $from\" >&2; exit 3; "
         "}; done; "
         "xdotool mousemove --window \"$win\" 600 40 mousemove --window \"$win\" 613 20 "
         "click 1; wait $pid",
         BuildStub()},
        Environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(OwnLines(run.err), "");
}

TEST(StubFile, CarriesItsOffsetSlotExactlyOnce) {
    std::string stub = TempDir::ReadFile(VERLO_STUB);
    std::string slot = std::string("QxOffsetSlot") + std::string(4, '\0');
    auto first = stub.find(slot);
    ASSERT_NE(first, std::string::npos) << "an unpatched slot holds offset 0";
    EXPECT_EQ(stub.find("QxOffsetSlot", first + 1), std::string::npos);
}

// The message now goes on with the way to download without a desktop.
TEST(StubWithoutDesktop, SaysSoAndExits255) {
    ProcessResult run = RunProcess({VERLO_STUB}, {"DISPLAY=", "WAYLAND_DISPLAY="});
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(OwnLines(run.err),
              "verlo-stub: Error: cannot open the display; Verlo needs a graphical desktop.\n"
              "verlo-stub: To download without a window, start it with --silent.\n");
}

// The bare stub, and a stub stripped after it was built, say what is wrong and what to
// do, once. (They used to say "Error: Error: this file does not appear to be a Verlo
// file." and "Error opening ... to read package.")
TEST_F(StubProcessTest, AStubWithoutPackageSaysSo) {
    ProcessResult bare = RunStub(VERLO_STUB);
    EXPECT_EQ(bare.status, 255);
    EXPECT_EQ(OwnLines(bare.err),
              "verlo-stub: Error: " + std::filesystem::canonical(VERLO_STUB).string() +
                  " is the bare stub and carries no package. Build a stub "
                  "with its package with verlo-pack build.\n");

    const std::string stub = BuildStub();
    ASSERT_EQ(RunProcess({"/bin/sh", "-c", "strip \"$0\"", stub}).status, 0);
    ProcessResult stripped = RunStub(stub);
    EXPECT_EQ(stripped.status, 255);
    EXPECT_EQ(OwnLines(stripped.err),
              "verlo-stub: Error: The package is missing from " + stub +
                  ": the file was cut short or stripped after it was built. Build it again with "
                  "verlo-pack build.\n");
}

struct BrokenStubCase {
    const char* name;
    std::function<void(std::string& bytes, std::size_t packageAt)> breakIt;
    const char* message;
};

void PrintTo(const BrokenStubCase& value, std::ostream* out) {
    *out << value.name;
}

class BrokenStubTest : public StubProcessTest,
                       public testing::WithParamInterface<BrokenStubCase> {};

TEST_P(BrokenStubTest, PrintsTheReadersMessageAndExits255) {
    std::string stub = BuildStub();
    std::size_t packageAt = std::filesystem::file_size(VERLO_STUB);
    Rewrite(stub, [&](std::string& bytes) { GetParam().breakIt(bytes, packageAt); });
    ProcessResult run = RunStub(stub);
    EXPECT_EQ(run.status, 255);
    // The reader's text starts with "Error" itself; each line says it once (they used to
    // say "Error: Error:").
    EXPECT_EQ(OwnLines(run.err), std::string("verlo-stub: ") + GetParam().message +
                                     "\nverlo-stub: Error opening " + stub +
                                     " to extract package.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Stub, BrokenStubTest,
    testing::Values(
        BrokenStubCase{"CutShort", [](std::string& b, std::size_t) { b.resize(b.size() - 3); },
                       "Error: invalid file size for packaged file."},
        BrokenStubCase{"CutInItems", [](std::string& b, std::size_t at) { b.resize(at + 120); },
                       "Error while reading from Verlo file."},
        BrokenStubCase{"WrongMagic", [](std::string& b, std::size_t at) { b[at + 4] = 'X'; },
                       "Error: this file does not appear to be a Verlo file."},
        BrokenStubCase{"Version4", [](std::string& b, std::size_t at) { b[at + 11] = 4; },
                       "Error: this version of the INI file is not supported."}),
    [](const testing::TestParamInfo<BrokenStubCase>& info) { return info.param.name; });

// Without a runtime folder the lock lives in a folder of its own: a packed file of the
// lock's name, written beside the other packed files, cannot take its place.
class SecondCopyTest : public StubProcessTest, public testing::WithParamInterface<bool> {};

TEST_P(SecondCopyTest, IsRefusedWhileOneRuns) {
    const bool runtimeFolder = GetParam();
    NginxServer http;
    http.Serve("file.bin", PatternedBody('x', 1000));
    TempDir::WriteFile(job.dir.File("GlobalMutexForVLO.lock"), "packed");
    WriteFullSkinJob("Files=" + job.dir.File("GlobalMutexForVLO.lock") + "\n",
                     "[Item1]\nId=1\nUrl=" + http.Url("file.bin") + "\n");
    std::vector<std::string> command = {
        "/bin/sh", "-c",
        "\"$0\" & first=$!; xdotool search --sync --onlyvisible --name '^Verlo stub test$' "
        ">/dev/null; \"$1\" \"$0\"; status=$?; { kill $first; wait $first; } 2>/dev/null; exit "
        "$status",
        BuildStub(), VERLO_ANSWER_BOXES};
    if (!runtimeFolder) {
        command.insert(command.begin(), {"/usr/bin/env", "-u", "XDG_RUNTIME_DIR"});
    }
    ProcessResult run = RunProcess(command, Environment());
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(OwnLines(run.err),
              "verlo-stub:  Error : The mutex failed to be created!  Only one instance of Verlo "
              "can run at one time!\n");
    if (!runtimeFolder) {
        EXPECT_EQ(TempDir::ReadFile(PrivateFolder() + "GlobalMutexForVLO.lock"), "packed");
    }
}

INSTANTIATE_TEST_SUITE_P(Stub, SecondCopyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithRuntimeFolder" : "WithoutRuntimeFolder";
                         });

}  // namespace
