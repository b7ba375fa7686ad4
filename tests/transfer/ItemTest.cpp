// SPDX-License-Identifier: MIT
// The download item's local files and its runs.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "RecordingWindow.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedServer.h"
#include "peers/SuiteServer.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"
#include "transfer/HttpClient.h"
#include "transfer/TransferClient.h"
#include "transfer/YesNoBox.h"

namespace {

// Exercises a DownloadItem in three settings: its files on disk without a network, whole runs
// against a server, and runs that end before any request. The file tests place final and partial
// files by hand and query the item, with ScriptedBox giving a fixed answer to the overwrite
// question and recording it. The run tests read the notes gathered by the window: progress with
// chunks above 0, a result with chunk 0, then the end of the run. A threaded start does not wait
// for the file, so a test has to wait in HandleUntil before it checks the outcome.
class ScriptedBox : public transfer::YesNoBox {
public:
    explicit ScriptedBox(bool yes) : yes_(yes) {}
    bool AskYesNo(const std::string& text, const std::string& caption) override {
        // Caption and text are joined so that a test can compare both with one string.
        asked.push_back(caption + ": " + text);
        return yes_;
    }
    std::vector<std::string> asked;

private:
    bool yes_;
};

class ItemFilesTest : public ::testing::Test {
protected:
    // No server is contacted; the URL only supplies the file name. Url and Folder must be set
    // before BuildPaths, which makes the final and temporary paths from them.
    void SetUp() override {
        item.Url = "http://example.com/dir/setup.bin";
        item.Folder = folder.Path();
        item.BuildPaths();
    }

    TempDir folder;
    transfer::DownloadItem item;
};

TEST_F(ItemFilesTest, LocalStatusReportsFinalOrPartialFile) {
    // The start values differ from the expected ones, so an output that LocalStatus left untouched
    // would fail the checks.
    bool exists = true;
    std::int64_t bytes = -1;
    item.LocalStatus(exists, bytes);
    EXPECT_FALSE(exists);
    EXPECT_EQ(bytes, 0);

    // `exists` speaks of the final file alone: a partial file gives its 4096 bytes but leaves
    // `exists` false.
    TempDir::WriteFile(item.TempPath(), std::string(4096, 't'));
    item.LocalStatus(exists, bytes);
    EXPECT_FALSE(exists);
    EXPECT_EQ(bytes, 4096);
    EXPECT_FALSE(item.Completed());

    // With both files present the final one decides: 5 bytes are reported, not 4096, and the
    // partial file is left as it is.
    TempDir::WriteFile(item.FinalPath(), "final");
    item.LocalStatus(exists, bytes);
    EXPECT_TRUE(exists);
    EXPECT_EQ(bytes, 5);
    EXPECT_TRUE(item.Completed());
    EXPECT_EQ(TempDir::ReadFile(item.TempPath()).size(), 4096u);
}

TEST_F(ItemFilesTest, PrepareFreshKeepsFilesWhenOverwriteIsRefused) {
    TempDir::WriteFile(item.FinalPath(), "final");
    TempDir::WriteFile(item.TempPath(), "part");
    ScriptedBox no(false);

    // A refusal must stop PrepareFresh before it deletes anything, the partial file included, so
    // that a later run can still go on from it.
    EXPECT_FALSE(item.PrepareFresh(true, &no));

    ASSERT_EQ(no.asked.size(), 1u);
    EXPECT_EQ(no.asked[0],
              "Warning: File " + item.FinalPath() + " already exists. Do you wish to overwrite?");
    EXPECT_TRUE(item.Completed());
    EXPECT_EQ(TempDir::ReadFile(item.FinalPath()), "final");
    EXPECT_EQ(TempDir::ReadFile(item.TempPath()), "part");
}

TEST_F(ItemFilesTest, PrepareFreshDeletesBothFiles) {
    // Both passes must end with the two files gone. `ask` only decides whether the question is
    // put: once for true, not at all for false, although the box is passed each time.
    for (bool ask : {true, false}) {
        TempDir::WriteFile(item.FinalPath(), "final");
        TempDir::WriteFile(item.TempPath(), "part");
        ScriptedBox yes(true);

        EXPECT_TRUE(item.PrepareFresh(ask, &yes));

        EXPECT_EQ(yes.asked.size(), ask ? 1u : 0u);
        EXPECT_FALSE(item.Completed());
        bool exists = true;
        std::int64_t bytes = -1;
        item.LocalStatus(exists, bytes);
        EXPECT_FALSE(exists);
        EXPECT_EQ(bytes, 0);
    }
}

TEST_F(ItemFilesTest, PrepareFreshWithoutFinalFileDiscardsThePartialOne) {
    TempDir::WriteFile(item.TempPath(), "part");
    // The box may be null even with `ask` true, because without a final file there is nothing to
    // overwrite and so no question.
    EXPECT_TRUE(item.PrepareFresh(true, nullptr));
    bool exists = true;
    std::int64_t bytes = -1;
    item.LocalStatus(exists, bytes);
    EXPECT_EQ(bytes, 0);
}

// Runs against one nginx shared by the suite. The served bodies are static for the same reason,
// while folder and window are new for each test.
class ItemRunTest : public SuiteServer<NginxServer> {
protected:
    static void SetUpTestSuite() {
        // Has to come first, as it provides the `server` used below.
        SuiteServer::SetUpTestSuite();
        // The fixed seed gives the same bodies on every run. Both are drawn from one generator and
        // so differ, which exposes any mix-up between two runs at once.
        std::mt19937 random(3);
        for (const char* name : {"one.bin", "two.bin"}) {
            std::string body(300 * 1024, '\0');
            for (char& c : body) {
                c = static_cast<char>(random());
            }
            server->Serve(name, body);
            bodies[name] = body;
        }
    }
    // Sets no paths, since the run works them out itself. `name` must be one of the served files:
    // for another, `bodies[name]` would add an empty body and Size would become 0.
    void Prepare(transfer::DownloadItem& item, const std::string& name) {
        item.Url = server->Url(name);
        item.Folder = folder.Path();
        item.Size = static_cast<std::int64_t>(bodies[name].size());
    }

    // Progress notifications (chunks above 0) adding up to the file, then one result.
    void ExpectProgressThenResult(const std::vector<RecordingWindow::Note>& notes,
                                  std::int64_t size) {
        std::int64_t total = 0;
        std::size_t at = 0;
        // Progress and result share one notification value, so the chunk tells them apart: the
        // first note without a positive chunk ends the loop. `bytes` must equal the running sum,
        // for example 1024 after two chunks of 512.
        while (at < notes.size() && notes[at].chunk > 0) {
            EXPECT_EQ(notes[at].notification, transfer::TransferEvents::ITEM_PROGRESS);
            total += notes[at].chunk;
            EXPECT_EQ(notes[at].bytes, total);
            ++at;
        }
        EXPECT_EQ(total, size);
        // Guards the indexing below: if no result followed the progress, `at` would equal the
        // number of notes.
        ASSERT_LT(at, notes.size());
        EXPECT_EQ(notes[at].notification, transfer::TransferEvents::ITEM_PROGRESS);
        EXPECT_EQ(notes[at].bytes, size);
    }

    static std::map<std::string, std::string> bodies;
    TempDir folder;
    RecordingWindow window;
};

std::map<std::string, std::string> ItemRunTest::bodies;

TEST_F(ItemRunTest, SyncRunNotifiesProgressThenResultThenEnd) {
    transfer::DownloadItem item;
    Prepare(item, "one.bin");

    EXPECT_EQ(item.RunSync(&window), 300 * 1024);

    EXPECT_TRUE(item.Completed());
    EXPECT_FALSE(item.Busy());
    EXPECT_EQ(item.LiveTransfer(), nullptr);
    EXPECT_EQ(item.Error().Kind, transfer::TransferError::None);
    EXPECT_EQ(TempDir::ReadFile(item.FinalPath()), bodies["one.bin"]);
    ASSERT_GE(window.notes.size(), 2u);
    ExpectProgressThenResult(window.notes, 300 * 1024);
    EXPECT_EQ(window.notes.back().notification, transfer::TransferEvents::ITEM_RUN_ENDED);
    EXPECT_EQ(window.notes.back().item, nullptr);
    // The end of the run is the last note, so the result is the one before it.
    EXPECT_EQ(window.notes[window.notes.size() - 2].chunk, 0);
}

TEST_F(ItemRunTest, TwoThreadedRunsAtOnce) {
    transfer::DownloadItem one;
    transfer::DownloadItem two;
    Prepare(one, "one.bin");
    Prepare(two, "two.bin");
    bool transferSeen = false;
    // Looks at the transfer while the result, chunk 0, is being handled: the client must still be
    // reachable then, although LiveTransfer is null once a run is over.
    window.onProgress = [&transferSeen](transfer::DownloadItem& item, std::int32_t chunk) {
        transferSeen = transferSeen || (chunk == 0 && dynamic_cast<const transfer::HttpClient*>(
                                                          item.LiveTransfer()) != nullptr);
    };

    EXPECT_EQ(one.RunThreaded(&window), 0);
    EXPECT_EQ(two.RunThreaded(&window), 0);
    window.HandleUntil([this] { return window.RunsEnded() == 2; });

    EXPECT_TRUE(transferSeen);
    for (transfer::DownloadItem* item : {&one, &two}) {
        EXPECT_TRUE(item->Completed());
        EXPECT_FALSE(item->Busy());
        std::vector<RecordingWindow::Note> notes;
        // Notes of both runs mix in one window, so they are sorted out by item. The end notes
        // carry a null item and drop out, which makes the result the last one left.
        for (const auto& note : window.notes) {
            if (note.item == item) {
                notes.push_back(note);
            }
        }
        ExpectProgressThenResult(notes, 300 * 1024);
        EXPECT_EQ(notes.back().chunk, 0);
    }
    EXPECT_EQ(TempDir::ReadFile(one.FinalPath()), bodies["one.bin"]);
    EXPECT_EQ(TempDir::ReadFile(two.FinalPath()), bodies["two.bin"]);
    EXPECT_EQ(window.notes.back().notification, transfer::TransferEvents::ITEM_RUN_ENDED);
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

TEST_F(ItemRunTest, CancelOfAThreadedRunStopsItsTransfer) {
    // Sends 1000 of the 5000 promised bytes and then stalls, so the file cannot become complete
    // before the cancel.
    ScriptedServer stalling({{{ScriptStep::Send, "HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n" +
                                                     std::string(1000, 'x')},
                              {ScriptStep::Stall, ""}}});
    transfer::DownloadItem item;
    item.Url = stalling.Url("stall.bin");
    item.Folder = folder.Path();
    item.Size = 5000;
    // Cancels from within the first progress note. The 512 bytes expected below hold only if the
    // worker writes no further chunk until that note has been handled, though 488 more bytes have
    // been sent.
    window.onProgress = [](transfer::DownloadItem& running, std::int32_t) { running.Cancel(); };

    item.RunThreaded(&window);
    window.HandleUntil([this] { return window.RunsEnded() == 1; });

    EXPECT_FALSE(item.Completed());
    ASSERT_GE(window.notes.size(), 2u);
    EXPECT_EQ(window.notes[window.notes.size() - 2].bytes, 512) << "the run's result";
    EXPECT_EQ(TempDir::ReadFile(item.TempPath()), std::string(512, 'x'));
    // A cancelled run must not try the server again.
    EXPECT_EQ(stalling.Requests().size(), 1u);
    // Cancelling an item whose run is already over has to be allowed.
    item.Cancel();
}

// Exit may come before the worker has made its transfer, or while it waits for the
// server: the run must still stop, and the next run of the item must not inherit that
// cancel. The server holds its answer until the first run has ended, so the worker can
// never finish the file before the cancel.
TEST_F(ItemRunTest, CancelRightAfterAThreadedStartStopsTheRun) {
    ScriptedServer server({{{ScriptStep::Hold, ""},
                            {ScriptStep::Send, "HTTP/1.0 200 OK\r\nContent-Length: 5000\r\n\r\n" +
                                                   std::string(5000, 'x')}}});
    transfer::DownloadItem item;
    item.Url = server.Url("early.bin");
    item.Folder = folder.Path();
    item.Size = 5000;

    item.RunThreaded(&window);
    item.Cancel();
    window.HandleUntil([this] { return window.RunsEnded() == 1; });
    EXPECT_FALSE(item.Completed());

    // Until this call the server holds its answer, so the second run could not complete without
    // it.
    server.Release();
    item.RunThreaded(&window);
    window.HandleUntil([this] { return window.RunsEnded() == 2; });
    EXPECT_TRUE(item.Completed());
    EXPECT_EQ(TempDir::ReadFile(item.FinalPath()), std::string(5000, 'x'));
}

// A run that must end without a request. An empty `url` selects the scripted server's folder
// address, which is known only once that server is up. `notes` is 2 for a result and an end, 1 for
// the end alone.
struct NoTransferCase {
    const char* name;
    std::string url;
    bool valid;
    std::size_t notes;
};

class ItemNoTransferTest : public ::testing::TestWithParam<NoTransferCase> {};

TEST_P(ItemNoTransferTest, StillEndsTheRun) {
    // The server is ready to answer, so an empty request list shows that the item never asked.
    ScriptedServer server({ScriptedServer::Answer("HTTP/1.0 200 OK\r\n\r\n")});
    TempDir folder;
    RecordingWindow window;
    transfer::DownloadItem item;
    item.Url = GetParam().url.empty() ? server.Url("dir/") : GetParam().url;
    item.Folder = folder.Path();
    item.Size = 10;
    item.SetValid(GetParam().valid);

    EXPECT_EQ(item.RunSync(&window), 0);

    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(item.Completed());
    EXPECT_FALSE(item.Busy());
    ASSERT_EQ(window.notes.size(), GetParam().notes);
    // A missing file name is reported as a result of 0 bytes with a message. An item marked not
    // valid gets no result, just the end.
    if (GetParam().notes == 2) {
        EXPECT_EQ(window.notes[0].notification, transfer::TransferEvents::ITEM_PROGRESS);
        EXPECT_EQ(window.notes[0].chunk, 0);
        EXPECT_EQ(window.notes[0].bytes, 0);
        EXPECT_EQ(item.Error().Kind, transfer::TransferError::PlainMessage);
        EXPECT_EQ(item.Error().Message, "URL file name not specified!");
    }
    EXPECT_EQ(window.notes.back().notification, transfer::TransferEvents::ITEM_RUN_ENDED);
}

INSTANTIATE_TEST_SUITE_P(Items, ItemNoTransferTest,
                         ::testing::Values(NoTransferCase{"url_ends_in_slash", "", true, 2},
                                           NoTransferCase{"not_valid", "", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
