// SPDX-License-Identifier: MIT
#include <filesystem>
#include <memory>

#include "JobRecorder.h"
#include "app/DownloadJob.h"
#include "peers/NginxServer.h"
#include "peers/SuiteServer.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"
#include "transfer/DownloadItem.h"

namespace {

using Log = std::vector<std::string>;

// The download job without a window: a recorder is its view and prompter, items run on
// the test's thread against one nginx for the suite, into a test folder.
class DownloadJobTest : public SuiteServer<NginxServer> {
protected:
    // The base's set-up runs first because `server` is used right after it. Each body has its own
    // pattern letter, so a file with the wrong content is noticed even at the right size.
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("a.bin", PatternedBody('a', 70000));
        server->Serve("b.bin", PatternedBody('b', 20000));
    }

    DownloadJobTest() {
        package.DestinationFolder = dest.Path();
        view.destination = dest.Path();
        // The recorder is passed twice, as view and as prompter. The job needs `events` to be
        // built and `events` needs the job, so the pointer is set afterwards.
        job = std::make_unique<app::DownloadJob>(package, view, view, events);
        events.job = job.get();
    }

    // A sync item of the next index that shows its file name.
    void AddItem(const std::string& name, int64_t size) {
        // The index is read before the item is added: the first gets Index 0 and Id 1, the second
        // 1 and 2. With Threaded off the transfer runs inside Download, so tests can check results
        // as soon as it returns.
        auto item = std::make_unique<transfer::DownloadItem>();
        item->Index = static_cast<int32_t>(package.Items.size());
        item->Id = item->Index + 1;
        item->Url = server->Url(name);
        item->Size = size;
        item->Threaded = false;
        item->ShowFileNameOnly = true;
        item->Folder = dest.Path();
        package.Items.push_back(std::move(item));
    }

    std::string Dest(const std::string& name) const { return dest.File(name); }

    TempDir dest;
    package::Package package;
    JobRecorder view;
    DirectJobEvents events;
    // Declared last and so destroyed first, while the package, view and events it was built with
    // still exist.
    std::unique_ptr<app::DownloadJob> job;
};

TEST_F(DownloadJobTest, AFullRunChecksDownloadsAndTellsEachStepInOrder) {
    AddItem("a.bin", 70000);
    AddItem("b.bin", 0);
    job->StatusPass();
    EXPECT_EQ(view.Row(0, 1), "70,000");
    EXPECT_EQ(view.Row(1, 1), "20,000") << "size 0 takes the server's size";
    EXPECT_EQ(view.Row(0, 3), "Not Started");
    // 70,000 given for a.bin plus the 20,000 the server reported for b.bin.
    EXPECT_EQ(view.total, "90,000 bytes to download");
    EXPECT_EQ(view.done, "0 bytes downloaded");
    EXPECT_EQ(view.barMaximum, 90000u);
    // Drops the entries of the status pass, so that the full comparison below covers Download
    // alone.
    view.log.clear();

    job->Download();

    EXPECT_EQ(TempDir::ReadFile(Dest("a.bin")), PatternedBody('a', 70000));
    EXPECT_EQ(TempDir::ReadFile(Dest("b.bin")), PatternedBody('b', 20000));
    // The whole log is compared, empty status lines included: an added, missing or moved message
    // fails the test.
    EXPECT_EQ(view.log, (Log{"status:  Checking download status! Please Wait... ",
                             "status:  Validating a.bin.  Please Wait... ",
                             "status:  Validating b.bin.  Please Wait... ", "status: ", "status: ",
                             "status: Downloading...", "info: Download completed!", "status: "}));
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(view.Row(row, 3), "Completed") << row;
    }
    EXPECT_EQ(view.Row(0, 2), "70,000");
    EXPECT_EQ(view.Row(1, 2), "20,000");
    EXPECT_EQ(view.done, "90,000 bytes downloaded");
    EXPECT_EQ(view.rate, "0 K bytes/sec") << "no time passed on the clock";
    EXPECT_EQ(view.barPosition, 90000u);
    EXPECT_TRUE(view.runControlsEnabled);
    EXPECT_FALSE(view.busy);
    EXPECT_FALSE(job->Running());
    EXPECT_EQ(job->RunsInFlight(), 0);
    EXPECT_FALSE(view.closedWith.has_value());
}

TEST_F(DownloadJobTest, AFailedItemIsMarkedAndTheOthersStillDownload) {
    AddItem("missing.bin", 100);
    AddItem("a.bin", 70000);
    job->StatusPass();
    EXPECT_EQ(view.Row(0, 3), "Error");
    EXPECT_EQ(view.Row(1, 3), "Not Started");
    // The 100 given for missing.bin, which the server does not have, plus 70,000.
    EXPECT_EQ(view.total, "70,100 bytes to download") << "a failed check counts the given size";

    job->Download();

    EXPECT_EQ(TempDir::ReadFile(Dest("a.bin")), PatternedBody('a', 70000));
    EXPECT_FALSE(std::filesystem::exists(Dest("missing.bin")));
    EXPECT_EQ(view.log.back(), "info: Download incomplete!");
    EXPECT_EQ(view.status,
              "Maximum number of retries has been reached.  Check you internet connection and "
              "try again later.");
    EXPECT_EQ(view.Row(0, 3), "Error");
    EXPECT_EQ(view.Row(1, 3), "Completed");
    EXPECT_TRUE(view.runControlsEnabled);
}

// An item whose file is named as another item's temporary file would take that item's
// partial download for its own finished file (and the other item then moved it away):
// it is refused at the check, and the other item downloads as usual.
TEST_F(DownloadJobTest, AnItemNamedAsAnotherItemsTemporaryFileIsRefused) {
    server->Serve("tmp_b.bin", PatternedBody('t', 5000));
    // The first 5000 bytes of b.bin, as an interrupted download would leave them. The length
    // equals the size given for the first item, so size alone would make this file look finished.
    TempDir::WriteFile(Dest("tmp_b.bin"), PatternedBody('b', 20000).substr(0, 5000));
    AddItem("tmp_b.bin", 5000);
    AddItem("b.bin", 20000);
    job->StatusPass();
    EXPECT_EQ(view.Row(0, 3), "Error");
    EXPECT_NE(package.Items[0]->Error().Readable().find("The file " + Dest("tmp_b.bin") +
                                                        " is where b.bin, another item of this "
                                                        "package, is downloaded to"),
              std::string::npos)
        << package.Items[0]->Error().Readable();

    job->Download();

    // The refusal must not harm the other item: b.bin ends up whole although its partial file was
    // there from the start.
    EXPECT_EQ(TempDir::ReadFile(Dest("b.bin")), PatternedBody('b', 20000));
    EXPECT_FALSE(package.Items[0]->Completed());
    EXPECT_EQ(view.log.back(), "info: Download incomplete!");
}

// The restart choice asks before it replaces a finished file: Yes downloads it again,
// No keeps it untouched and counts it as done.
struct RestartCase {
    const char* name;
    bool yes;
    // The pattern letter expected in the file after the run: 'a' is the server's body, 'x' the old
    // file's.
    char contentAfter;
};

class RestartQuestionTest : public DownloadJobTest,
                            public testing::WithParamInterface<RestartCase> {};

TEST_P(RestartQuestionTest, AsksBeforeReplacingAFinishedFile) {
    const RestartCase& c = GetParam();
    // Same length as the server's file but another pattern: the status pass takes it for complete,
    // and the content later tells whether it was replaced.
    TempDir::WriteFile(Dest("a.bin"), PatternedBody('x', 70000));
    AddItem("a.bin", 70000);
    job->StatusPass();
    EXPECT_EQ(view.Row(0, 3), "Completed");
    view.restart = true;
    view.answers = {c.yes};
    view.log.clear();

    job->Download();

    // After the log was cleared, four entries come before the question, so it is entry 4. at()
    // throws if the log is shorter, where [] would be undefined.
    EXPECT_EQ(view.log.at(4),
              "ask Warning: File " + Dest("a.bin") + " already exists. Do you wish to overwrite?");
    EXPECT_EQ(TempDir::ReadFile(Dest("a.bin")), PatternedBody(c.contentAfter, 70000));
    EXPECT_EQ(view.log.back(), "status: ");
    EXPECT_EQ(view.log.at(view.log.size() - 2), "info: Download completed!");
    EXPECT_EQ(view.done, "70,000 bytes downloaded");
    EXPECT_FALSE(view.restart) << "a run clears the restart choice";
    // Holds for both answers: neither a new download nor a kept file leaves a temporary file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Dest("tmp_a.bin")));
}

INSTANTIATE_TEST_SUITE_P(Job, RestartQuestionTest,
                         testing::Values(RestartCase{"Yes", true, 'a'},
                                         RestartCase{"No", false, 'x'}),
                         [](const testing::TestParamInfo<RestartCase>& info) {
                             // The case's name becomes the end of the test's name, so it may hold
                             // only letters, digits and underscores and must be unique.
                             return std::string(info.param.name);
                         });

// A new revision with OverwriteWithoutAsking deletes the finished files at start-up: the
// totals used to go on showing their bytes as downloaded.
TEST_F(DownloadJobTest, TheRestartPassTotalsFollowTheDeletedFiles) {
    TempDir::WriteFile(Dest("a.bin"), PatternedBody('x', 70000));
    TempDir::WriteFile(Dest("b.bin"), PatternedBody('x', 20000));
    AddItem("a.bin", 70000);
    AddItem("b.bin", 20000);
    package.OverwriteWithoutAsking = true;
    // This pass must come first: it counts both old files as done, 90,000 bytes, which RestartPass
    // then has to take off again.
    job->StatusPass();
    EXPECT_EQ(view.done, "90,000 bytes downloaded");
    job->UpdateAskOverwrite();

    job->RestartPass();

    EXPECT_FALSE(std::filesystem::exists(Dest("a.bin")));
    EXPECT_FALSE(std::filesystem::exists(Dest("b.bin")));
    EXPECT_EQ(view.Row(0, 2), "0");
    EXPECT_EQ(view.Row(1, 3), "Not Started");
    // The label, the bar and the job's own count are checked one by one, since each could keep the
    // old 90,000.
    EXPECT_EQ(view.done, "0 bytes downloaded");
    EXPECT_EQ(view.barPosition, 0u);
    EXPECT_EQ(job->DoneBytes(), 0u);
}

}  // namespace
