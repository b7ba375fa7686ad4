// SPDX-License-Identifier: MIT
#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <fstream>

#include "DownloadWindowFixture.h"
#include "app/FormatCount.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedServer.h"
#include "platform/core/Messages.h"

namespace {

// Whole download runs of the window against nginx and pyftpdlib, one of each for the
// suite.
class DownloadRunTest : public DownloadWindowFixture {
protected:
    static void SetUpTestSuite() {
        http = new NginxServer;
        ftp = new FtpServer;
        http->Serve("sync.bin", PatternedBody('s', 70000));
        http->Serve("threaded.bin", PatternedBody('t', 300000));
        http->Serve("other.bin", PatternedBody('o', 20000));
        ftp->Serve("ftp.bin", PatternedBody('f', 50000));
    }
    static void TearDownTestSuite() {
        delete http;
        delete ftp;
    }

    std::vector<host::Question> Asked(host::Question::Kind kind) const {
        std::vector<host::Question> asked;
        for (const host::Question& question : host.Questions()) {
            if (question.kind == kind) {
                asked.push_back(question);
            }
        }
        return asked;
    }

    controls::SkinProgressBar& Bar() const {
        std::string ignored;
        return *window->FindProgress("PROGRESS_BAR", ignored);
    }

    void Download() {
        ClickButton("BUTTON_DOWNLOAD");
        WaitForItems();
    }

    static NginxServer* http;
    static FtpServer* ftp;
};

NginxServer* DownloadRunTest::http = nullptr;
FtpServer* DownloadRunTest::ftp = nullptr;

TEST_F(DownloadRunTest, SyncThreadedAndFtpItemsDownloadByteIdentical) {
    TestPackage package = Package();
    AddItem(package, http->Url("sync.bin"), 70000);
    AddItem(package, http->Url("threaded.bin"), 0, true);
    transfer::DownloadItem& overFtp = AddItem(package, ftp->Url("ftp.bin"), 50000);
    overFtp.Protocol = 1;
    overFtp.User = FtpServer::kUser;
    overFtp.Password = FtpServer::kPassword;
    Open(package);
    EXPECT_EQ(RowText(1, 1), "300,000") << "size 0 takes the server's size";
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "420,000 bytes to download");

    Download();

    EXPECT_EQ(TempDir::ReadFile(Dest("sync.bin")), PatternedBody('s', 70000));
    EXPECT_EQ(TempDir::ReadFile(Dest("threaded.bin")), PatternedBody('t', 300000));
    EXPECT_EQ(TempDir::ReadFile(Dest("ftp.bin")), PatternedBody('f', 50000));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(RowText(row, 3), "Completed") << row;
    }
    EXPECT_EQ(RowText(0, 2), "70,000");
    EXPECT_EQ(RowText(1, 2), "300,000");
    EXPECT_EQ(RowText(2, 2), "50,000");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "420,000 bytes downloaded");
    EXPECT_EQ(LabelText("TEXT_DOWNLOADRATE"), "0 K bytes/sec") << "no time passed on the clock";
    EXPECT_EQ(Bar().Maximum(), 420000u);
    EXPECT_EQ(Bar().Position(), 420000u);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Download completed!"});
    EXPECT_EQ(LabelText("TEXT_STATUS"), "");
    EXPECT_TRUE(Button("BUTTON_DOWNLOAD").IsEnabled());
    EXPECT_FALSE(host.Ui().QuitPosted());

    // A late notification, two seconds on, refreshes the rate: bytes of the run per second.
    host.Advance(2000);
    transfer::DownloadItem& item = *window->Package()->Items[1];
    app::WindowTransferEvents(*window).OnProgress(item, 300000, 0);
    EXPECT_EQ(LabelText("TEXT_DOWNLOADRATE"), "205 K bytes/sec");  // 420000 / 2 / 1024
}

TEST_F(DownloadRunTest, ASizeMismatchSkipsTheItemUntilTheServerAgrees) {
    http->Serve("changing.bin", PatternedBody('c', 1000));
    TestPackage package = Package();
    AddItem(package, http->Url("changing.bin"), 2000);
    AddItem(package, http->Url("other.bin"), 20000);
    Open(package);
    EXPECT_EQ(RowText(0, 3), "Invalid");
    EXPECT_EQ(RowText(0, 1), "2,000");

    Download();
    EXPECT_FALSE(std::filesystem::exists(Dest("changing.bin")));
    EXPECT_EQ(TempDir::ReadFile(Dest("other.bin")), PatternedBody('o', 20000));
    EXPECT_EQ(BoxTexts().back(), "Download incomplete!");
    // The message's line break reads as a space on the status line. (The raw carriage
    // return and line feed used to be shown.)
    EXPECT_EQ(LabelText("TEXT_STATUS"),
              "The file size returned, 1000 bytes, is not the same as the file size specified. "
              "This file will not be downloaded!");
    EXPECT_EQ(RowText(0, 3), "Invalid");

    http->Serve("changing.bin", PatternedBody('c', 2000));
    Download();
    EXPECT_EQ(TempDir::ReadFile(Dest("changing.bin")), PatternedBody('c', 2000));
    EXPECT_EQ(RowText(0, 3), "Completed");
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

// An item found invalid at the last check that the server now agrees with keeps the
// misspelt "Invlaid" in its row until the check is done; users have seen that text.
TEST_F(DownloadRunTest, ARecheckedInvalidItemThatNowAgreesShowsInvlaid) {
    http->Serve("recheck.bin", PatternedBody('r', 1000));
    TestPackage package = Package();
    AddItem(package, http->Url("recheck.bin"), 3000);
    Open(package);
    EXPECT_EQ(RowText(0, 3), "Invalid");

    http->Serve("recheck.bin", PatternedBody('r', 3000));
    window->Job()->StatusPass();
    EXPECT_EQ(RowText(0, 3), "Invlaid");
}

TEST_F(DownloadRunTest, RowsOfIdZeroStayAndTheSizeOfASharedIdGoesToTheFirst) {
    TestPackage package = Package();
    AddItem(package, http->Url("sync.bin"), 0).Id = 0;
    AddItem(package, http->Url("other.bin"), 0).Id = 7;
    AddItem(package, http->Url("sync.bin"), 0).Id = 7;
    Open(package);
    EXPECT_EQ(RowText(0, 1), "") << "the status pass leaves rows of Id 0 alone";
    EXPECT_EQ(RowText(0, 3), "");
    EXPECT_EQ(window->Package()->Items[1]->Size, 70000) << "the last size of Id 7";
    EXPECT_EQ(window->Package()->Items[2]->Size, 0);
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "160,000 bytes to download");
}

TEST_F(DownloadRunTest, ExitStopsTheRunFirstAndClosesTheWindowSecond) {
    http->Serve("big.bin", std::string(8 << 20, 'b'));
    TestPackage package = Package();
    AddItem(package, http->Url("big.bin"), 8 << 20, true);
    AddItem(package, http->Url("other.bin"), 20000, true);
    Open(package);
    window->Job()->Download();
    ASSERT_TRUE(window->Package()->AnyBusy());
    ClickButton("BUTTON_EXIT");
    WaitForItems();
    EXPECT_FALSE(host.Ui().QuitPosted()) << "the first press only stops the run";
    EXPECT_FALSE(window->Package()->Items[0]->Completed());
    EXPECT_EQ(BoxTexts().back(), "Download incomplete!");
    EXPECT_FALSE(std::filesystem::exists(Dest("big.bin")));
    ClickButton("BUTTON_EXIT");
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(host.Ui().ExitCode(), 0);
}

// Two items with one file: the second starts only after the first has ended, so that no
// two transfers write one temporary file (they used to, and a file twice the size was
// called complete). The server holds the first transfer half way to show the wait.
TEST_F(DownloadRunTest, ItemsWithOneFileRunOneAfterTheOther) {
    const std::string body = PatternedBody('d', 600000);
    const std::string header =
        "HTTP/1.0 206 Partial Content\r\nContent-Range: bytes 0-599999/600000\r\n"
        "Content-Length: 600000\r\n\r\n";
    // The size checks of the window's opening and of the Download command come first.
    std::vector<Script> scripts(4, ScriptedServer::Answer(header));
    scripts.push_back({{ScriptStep::Send, header + body.substr(0, 300000)},
                       {ScriptStep::Hold, ""},
                       {ScriptStep::Send, body.substr(300000)}});
    ScriptedServer server(scripts);
    TestPackage package = Package();
    AddItem(package, server.Url("d.bin"), 600000, true);
    AddItem(package, server.Url("d.bin"), 600000, true);
    Open(package);
    const transfer::DownloadItem& first = *window->Package()->Items[0];
    const transfer::DownloadItem& second = *window->Package()->Items[1];

    window->Job()->Download();
    host.Ui().RunModal([this] {
        std::error_code error;
        return std::filesystem::file_size(Dest("tmp_d.bin"), error) >= 300000;
    });
    EXPECT_TRUE(first.Busy());
    EXPECT_FALSE(second.Busy()) << "the second item waits for the first";
    server.Release();
    WaitForItems();

    const std::string file = TempDir::ReadFile(Dest("d.bin"));
    EXPECT_EQ(file.size(), body.size());
    EXPECT_TRUE(file == body) << "the file is the server's, byte for byte";
    EXPECT_FALSE(std::filesystem::exists(Dest("tmp_d.bin")));
    EXPECT_EQ(RowText(0, 3), "Completed");
    EXPECT_EQ(RowText(1, 3), "Completed");
    EXPECT_EQ(server.Requests().size(), 5u) << "the second item finds its file in place";
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

// Threaded items beyond the limit wait for their turn, in list order, instead of all
// opening their connections at once. The server holds every transfer until released.
TEST_F(DownloadRunTest, AtMostFourThreadedItemsRunAtOnce) {
    constexpr int kItems = 6;
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n";
    // The size checks of the window's opening and of the Download command come first.
    std::vector<Script> scripts(2 * kItems, ScriptedServer::Answer(answer));
    scripts.push_back(
        {{ScriptStep::Hold, ""}, {ScriptStep::Send, answer + std::string(1000, 'w')}});
    ScriptedServer server(scripts);
    TestPackage package = Package();
    for (int i = 1; i <= kItems; ++i) {
        AddItem(package, server.Url("w" + std::to_string(i) + ".bin"), 1000, true);
    }
    Open(package);
    const auto& items = window->Package()->Items;

    window->Job()->Download();
    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(items[i]->Busy(), i < 4) << "item " << i + 1;
    }
    server.Release();
    // The waiting items start in list order, each when a run has ended: the sixth never
    // starts before the fifth. Their workers may still reach the server in either order
    // when two runs end close together, so the order is read from the items themselves.
    auto started = [&](int i) { return items[i]->Busy() || RowText(i, 3) == "Completed"; };
    bool sixthStarted = false;
    bool fifthStartedFirst = false;
    host.Ui().RunModal([&] {
        if (!sixthStarted && started(5)) {
            sixthStarted = true;
            fifthStartedFirst = started(4);
        }
        return window->Job()->RunsInFlight() == 0;
    });
    host.Settle();
    EXPECT_TRUE(fifthStartedFirst);

    for (int i = 0; i < kItems; ++i) {
        EXPECT_EQ(RowText(i, 3), "Completed") << "item " << i + 1;
    }
    // Each item asked for its file once, after the size checks; the workers' requests
    // arrive in whatever order their threads get to run.
    std::vector<std::string> requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u * kItems);
    std::vector<std::string> downloads;
    for (size_t i = 2 * kItems; i < requests.size(); ++i) {
        downloads.push_back(requests[i].substr(0, requests[i].find(' ', 4)));
    }
    std::sort(downloads.begin(), downloads.end());
    EXPECT_EQ(downloads, (std::vector<std::string>{"GET /w1.bin", "GET /w2.bin", "GET /w3.bin",
                                                   "GET /w4.bin", "GET /w5.bin", "GET /w6.bin"}));
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

TEST_F(DownloadRunTest, ExitWhenDoneEndsTheProgramAfterTheFilesWereOpened) {
    TestPackage package = Package();
    package.Header.ExitWhenDone = true;
    package.Header.OpenWithoutAsking = true;
    AddItem(package, http->Url("sync.bin"), 70000).AfterDownload = 2;
    Open(package);
    Download();
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
    ASSERT_EQ(Asked(host::Question::Kind::OpenFile).size(), 1u);
    EXPECT_EQ(Asked(host::Question::Kind::OpenFile)[0].path, Dest("sync.bin"));
    EXPECT_EQ(Asked(host::Question::Kind::OpenFile)[0].workingFolder, dest.Path());
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(host.Ui().ExitCode(), 0);
}

struct OpenCase {
    const char* name;
    int afterDownload;
    bool openWithoutAsking;
    bool allowOpenChecked;
    int answer;  // to "Do you want ... to open?"
    size_t questions;
    size_t opened;
};

class OpenAfterDownloadTest : public DownloadRunTest,
                              public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenAfterDownloadTest, OpensAsThePackageAndTheToggleSay) {
    const OpenCase& c = GetParam();
    TestPackage package = Package();
    package.Header.OpenWithoutAsking = c.openWithoutAsking;
    AddItem(package, http->Url("other.bin"), 20000).AfterDownload = c.afterDownload;
    Open(package);
    if (c.allowOpenChecked) {
        ClickButton("BUTTON_ALLOWOPEN");
    }
    host.SetResponder([&c](const host::Question& question) {
        return Reply(question.text.starts_with("Do you want ") ? c.answer : host::IDOK);
    });
    Download();
    size_t questions = 0;
    for (const std::string& text : BoxTexts()) {
        if (text.starts_with("Do you want ")) {
            EXPECT_EQ(text, "Do you want " + Dest("other.bin") + " to open?");
            ++questions;
        }
    }
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(Asked(host::Question::Kind::OpenFile).size(), c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Run, OpenAfterDownloadTest,
    testing::Values(OpenCase{"Never", 0, true, true, host::IDYES, 0, 0},
                    OpenCase{"OnCompletionAskedYes", 1, false, false, host::IDYES, 1, 1},
                    OpenCase{"OnCompletionAskedNo", 1, false, false, host::IDNO, 1, 0},
                    OpenCase{"OnCompletionPackageSaysOpen", 1, true, false, host::IDNO, 0, 1},
                    OpenCase{"OnCompletionToggleChecked", 1, false, true, host::IDNO, 0, 1},
                    OpenCase{"AtTheEndAskedYes", 2, false, false, host::IDYES, 1, 1},
                    OpenCase{"AtTheEndToggleChecked", 2, false, true, host::IDNO, 0, 1},
                    OpenCase{"AtTheEndPackageSaysOpen", 2, true, false, host::IDNO, 0, 1}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(DownloadRunTest, TheRestartToggleDownloadsAgainAskingBeforeReplacing) {
    TestPackage package = Package();
    AddItem(package, http->Url("sync.bin"), 70000);
    AddItem(package, http->Url("other.bin"), 20000);
    // A finished file has the item's size: one of another size is no longer taken for
    // complete.
    const std::string old = PatternedBody('x', 70000);
    TempDir::WriteFile(Dest("sync.bin"), old);
    TempDir::WriteFile(Dest("tmp_other.bin"), "partial");
    Open(package);
    EXPECT_EQ(RowText(0, 3), "Completed");
    EXPECT_EQ(RowText(1, 3), "Partial");

    ClickButton("BUTTON_RESTART");
    host.Script(Reply(host::IDNO));  // keep sync.bin
    Download();
    EXPECT_EQ(BoxTexts().at(0),
              "File " + Dest("sync.bin") + " already exists. Do you wish to overwrite?");
    EXPECT_EQ(TempDir::ReadFile(Dest("sync.bin")), old);
    EXPECT_EQ(TempDir::ReadFile(Dest("other.bin")), PatternedBody('o', 20000))
        << "the partial file was discarded, not resumed";
    EXPECT_FALSE(Button("BUTTON_RESTART").IsChecked()) << "unchecked by the transfer pass";

    ClickButton("BUTTON_RESTART");
    ClickButton("BUTTON_OVERWRITE");
    size_t asked = BoxTexts().size();
    Download();
    EXPECT_EQ(BoxTexts().size(), asked + 1) << "only the summary: no question";
    EXPECT_EQ(TempDir::ReadFile(Dest("sync.bin")), PatternedBody('s', 70000));
}

// The first start finds no marker: nothing is known of the files on disk, so they stay
// (they used to be discarded, which loses a file its server no longer has).
TEST_F(DownloadRunTest, ANewRevisionDiscardsPartialFilesOnce) {
    TestPackage package = Package();
    AddItem(package, http->Url("sync.bin"), 70000);
    struct Start {
        const char* revision;
        bool kept;
    };
    for (const Start& start : {Start{"A", true}, Start{"A", true}, Start{"B", false},
                               Start{"B", true}, Start{"  ", true}}) {
        package.Header.Revision = start.revision;
        TempDir::WriteFile(Dest("tmp_sync.bin"), "partial");
        Open(package);
        EXPECT_EQ(std::filesystem::exists(Dest("tmp_sync.bin")), start.kept) << start.revision;
        EXPECT_EQ(RowText(0, 3), start.kept ? "Partial" : "Not Started") << start.revision;
    }
}

TEST_F(DownloadRunTest, ListModeTwoFillsNoRowsAndShowsNoComment) {
    TestPackage package = Package();
    package.Header.ListMode = 2;
    AddItem(package, http->Url("other.bin"), 20000).Comment = "A comment";
    Open(package);
    EXPECT_EQ(RowText(0, 0), "");
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "");
    EXPECT_TRUE(BoxTexts().empty()) << "unbound on purpose, not missing";
    Download();
    EXPECT_EQ(TempDir::ReadFile(Dest("other.bin")), PatternedBody('o', 20000));
}

TEST_F(DownloadRunTest, ASkinWithoutTheStatusLineReportsItAndRuns) {
    TestPackage package = Package();
    std::string& ini = package.Files[0].Data;
    ini.replace(ini.find("5=TEXT_STATUS"), 13, "5=TEXT_UNUSED");
    AddItem(package, http->Url("other.bin"), 20000);
    Open(package);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"TEXT_STATUS was not found in the skin file!"});
    EXPECT_FALSE(host.Ui().QuitPosted());
    Download();
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
}

// Sizes and counts beyond 32 bits: a 5 GiB file on the server with 4.5 GiB of it on disk.
TEST_F(DownloadRunTest, CountsBeyondFourGigabytesAreShownWhole) {
    const int64_t size = int64_t{5} << 30;
    const int64_t partial = int64_t{9} << 29;
    { std::ofstream served(http->FilePath("huge.bin")); }
    ASSERT_EQ(::truncate(http->FilePath("huge.bin").c_str(), size), 0);
    { std::ofstream onDisk(Dest("tmp_huge.bin")); }
    ASSERT_EQ(::truncate(Dest("tmp_huge.bin").c_str(), partial), 0);
    TestPackage package = Package();
    AddItem(package, http->Url("huge.bin"), 0);
    Open(package);
    EXPECT_EQ(RowText(0, 1), "5,368,709,120");
    EXPECT_EQ(RowText(0, 2), "4,831,838,208");
    EXPECT_EQ(LabelText("TEXT_TOTDOWNLOAD"), "5,368,709,120 bytes to download");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "4,831,838,208 bytes downloaded");
    EXPECT_EQ(Bar().Maximum(), static_cast<uint32_t>(size >> 1));
    EXPECT_EQ(Bar().Position(), static_cast<uint32_t>(partial >> 1));
    std::filesystem::remove(http->FilePath("huge.bin"));
}

// The bar follows notifications only from 100 ms after the last rate update, the rate,
// byte count and row only from 250 ms; the clock is the host's fake one.
TEST_F(DownloadRunTest, NotificationsRedrawTheBarAfter100MsAndTheRowAfter250Ms) {
    http->Serve("short.bin", PatternedBody('s', 100));
    TestPackage package = Package();
    AddItem(package, http->Url("other.bin"), 20000);
    AddItem(package, http->Url("short.bin"), 5000);  // refused by the size check
    Open(package);
    Download();
    EXPECT_EQ(host.CurrentCursor(), host::Cursor::Arrow) << "the arrow is back after the run";
    ASSERT_EQ(Bar().Position(), 20000u);
    EXPECT_EQ(RowText(1, 2), "0");

    transfer::DownloadItem& refused = *window->Package()->Items[1];
    app::WindowTransferEvents events(*window);
    auto notify = [&](int64_t advanceMs, int64_t bytes) {
        host.Advance(advanceMs);
        events.OnProgress(refused, bytes, 100);
    };
    notify(50, 100);
    EXPECT_EQ(Bar().Position(), 20000u) << "50 ms: nothing moves";
    EXPECT_EQ(RowText(1, 2), "0");
    notify(60, 200);
    EXPECT_EQ(Bar().Position(), 20200u) << "110 ms: the bar moves";
    EXPECT_EQ(RowText(1, 2), "0");
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "20,000 bytes downloaded");
    notify(150, 300);
    EXPECT_EQ(Bar().Position(), 20300u);
    EXPECT_EQ(RowText(1, 2), "300") << "260 ms: the row, bytes and rate follow";
    EXPECT_EQ(RowText(1, 3), "Error") << "the refused item keeps its error";
    EXPECT_EQ(LabelText("TEXT_BYTESDOWNLOADED"), "20,300 bytes downloaded");
    notify(50, 400);
    EXPECT_EQ(Bar().Position(), 20300u) << "the rate update started the wait again";
    EXPECT_EQ(host.CurrentCursor(), host::Cursor::Busy) << "a notification shows the busy cursor";
}

TEST(FormatCountTest, GroupsByThrees) {
    EXPECT_EQ(app::FormatCount(0), "0");
    EXPECT_EQ(app::FormatCount(999), "999");
    EXPECT_EQ(app::FormatCount(1000), "1,000");
    EXPECT_EQ(app::FormatCount(1234567), "1,234,567");
    EXPECT_EQ(app::FormatCount(18446744073709551615u), "18,446,744,073,709,551,615");
    EXPECT_EQ(app::FormatSignedCount(-1234), "-1,234");
    EXPECT_EQ(app::FormatSignedCount(-9223372036854775807 - 1), "-9,223,372,036,854,775,808");
}

struct RunEndCase {
    const char* name;
    bool windowActive;
    bool itemFound;
    std::vector<std::string> notified;  // summary and body of each notification
};

void PrintTo(const RunEndCase& value, std::ostream* out) {
    *out << value.name;
}

class RunEndNotificationTest : public DownloadRunTest,
                               public testing::WithParamInterface<RunEndCase> {};

// The end of a run is told by the desktop's notification, naming the job, only when the
// user works in another window; in the active window the message box is enough.
TEST_P(RunEndNotificationTest, NotifiesOnlyWhenTheWindowIsNotActive) {
    const RunEndCase& c = GetParam();
    TestPackage package = Package();
    package.Header.Title = "Tools 2.0";
    AddItem(package, http->Url(c.itemFound ? "other.bin" : "absent.bin"), 20000);
    Open(package);
    host.Activate(c.windowActive ? window.get() : nullptr);

    Download();

    std::vector<std::string> notified;
    for (const host::HeadlessHost::Notification& notification : host.Notifications()) {
        EXPECT_EQ(notification.window, window->Handle());
        notified.push_back(notification.summary);
        notified.push_back(notification.body);
    }
    EXPECT_EQ(notified, c.notified);
    EXPECT_EQ(BoxTexts().back(), c.itemFound ? "Download completed!" : "Download incomplete!");
}

INSTANTIATE_TEST_SUITE_P(
    Run, RunEndNotificationTest,
    testing::Values(
        RunEndCase{"CompleteInAnotherWindow", false, true, {"Download completed!", "Tools 2.0"}},
        RunEndCase{
            "IncompleteInAnotherWindow", false, false, {"Download incomplete!", "Tools 2.0"}},
        RunEndCase{"CompleteInTheActiveWindow", true, true, {}},
        RunEndCase{"IncompleteInTheActiveWindow", true, false, {}}),
    [](const testing::TestParamInfo<RunEndCase>& info) { return info.param.name; });

}  // namespace
