// SPDX-License-Identifier: MIT
// Downloads and size queries against a real nginx on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <memory>

#include "DownloadFixture.h"
#include "peers/NginxServer.h"
#include "peers/PlainHttpServer.h"
#include "peers/SuiteServer.h"
#include "platform/sys/LocalFiles.h"
#include "support/RandomBytes.h"
#include "transfer/TransferClient.h"

namespace {

// Downloads from a real nginx and checks the files on disk together with the client's state. What
// lies on disk before a run decides its course: a final file ends it without a transfer, a
// full-sized temporary file is moved into place, a shorter one is resumed and a longer one is
// fetched afresh. Tests that need such a file set the item's URL and build its paths first. One
// server is shared by a whole suite, and a second, plain server covers the case where ranges are
// ignored.
const char* const kRetryMessage =
    "Maximum number of retries has been reached.  Check you internet connection and try "
    "again later.";

class HttpNginxTest : public SuiteServer<NginxServer, DownloadFixture> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("file.bin", Body());
        server->Serve("notes.txt", "plain text\n");
        server->Serve("empty.bin", "");
    }
    // Built at the first call and kept until the program ends, so the suite set-up and the tests
    // refer to the same 5000 bytes.
    static const std::string& Body() {
        static const std::string body = RandomBytes(5000, 7);
        return body;
    }
};

TEST_F(HttpNginxTest, NewFileIsWrittenWholeAndMovedIntoPlace) {
    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::None);
    EXPECT_EQ(http.Retries(), 0);
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_FALSE(Exists(item.TempPath()));
    EXPECT_EQ(ProgressTotal(), 5000);
    // Data is reported in blocks of at most 512 bytes, so 5000 bytes take at least ten
    // notifications.
    for (const auto& note : window.notes) {
        EXPECT_EQ(note.notification, transfer::TransferEvents::ITEM_PROGRESS);
        EXPECT_GT(note.chunk, 0);
        EXPECT_LE(note.chunk, 512);
    }
    ASSERT_FALSE(window.notes.empty());
    EXPECT_EQ(window.notes.back().bytes, 5000);
}

TEST_F(HttpNginxTest, PartialTemporaryFileIsResumed) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), Body().substr(0, 1000));

    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_EQ(ProgressTotal(), 4000);
    ASSERT_FALSE(window.notes.empty());
    // The running total starts from the bytes already on disk, not from 0.
    EXPECT_EQ(window.notes.front().bytes, 1000 + window.notes.front().chunk);
}

TEST_F(HttpNginxTest, UnknownSizeIsAskedForFirst) {
    EXPECT_EQ(Fetch(server->Url("file.bin"), 0), 5000);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(http.ExpectedSize(), 5000);
    EXPECT_EQ(FinalFile(), Body());
}

// A final file of the item's size ends the download at once. One of another size is
// not the file asked for: it used to count as complete as well; now the item fails at
// once, names it, and leaves it as it is.
TEST_F(HttpNginxTest, ExistingFinalFileEndsTheDownloadAtOnce) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    // Both rounds use the same client and item, so the second also shows that Completed() does not
    // keep the first round's result. The first file has the right size but not the served bytes,
    // and it still counts as whole: the size alone decides.
    for (const std::string& old : {std::string(5000, 'o'), std::string("old")}) {
        const bool whole = old.size() == 5000;
        SCOPED_TRACE(old.size());
        TempDir::WriteFile(item.FinalPath(), old);

        // Nothing is transferred in either round, so the result is 0 even when the item completes;
        // Completed() tells the two apart.
        EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 0);
        EXPECT_EQ(http.Completed(), whole);
        if (whole) {
            EXPECT_EQ(http.Error().Kind, transfer::TransferError::None);
        } else {
            EXPECT_EQ(http.Error().Message,
                      "The file " + item.FinalPath() +
                          " is already there with 3 bytes instead of 5000. Move it away or "
                          "delete it, then download again.");
        }
        EXPECT_EQ(FinalFile(), old);
        EXPECT_FALSE(Exists(item.TempPath()));
        EXPECT_TRUE(window.notes.empty());
    }
}

TEST_F(HttpNginxTest, CompleteTemporaryFileIsMovedWithoutAsking) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), Body());

    // Here the result is the full 5000, unlike the 0 for a file already in its final place.
    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(http.Retries(), 0);
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_FALSE(Exists(item.TempPath()));
}

TEST_F(HttpNginxTest, FinalPathTakenByAFolderIsNoCompletion) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    // A folder under the final name makes the closing move fail after the whole file has come; the
    // downloaded bytes then stay in the temporary file.
    ASSERT_EQ(::mkdir(item.FinalPath().c_str(), 0700), 0);

    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);

    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::SystemError);
    EXPECT_EQ(http.Error().Code, EEXIST);
    EXPECT_EQ(http.Error().Message,
              "Error while moving file " + item.TempPath() + " to " + item.FinalPath());
    EXPECT_EQ(TempFile(), Body());
}

TEST_F(HttpNginxTest, SizeOtherThanTheServersStopsAtOnce) {
    EXPECT_EQ(Fetch(server->Url("file.bin"), 4000), 0);
    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::PlainMessage);
    EXPECT_EQ(http.Error().Message,
              "The file size on the server is different to the file size required by the "
              "download request.");
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    // No byte came, so no temporary file is left (an empty one used to stay).
    EXPECT_FALSE(Exists(item.TempPath()));
    EXPECT_FALSE(Exists(item.FinalPath()));
}

TEST_F(HttpNginxTest, MissingFileIsAskedForTenTimes) {
    // The 404 is met before the size of 100 can matter. The final error is the retry message, so
    // the status has to be read from the attempt list.
    EXPECT_EQ(Fetch(server->Url("missing.bin"), 100), 0);
    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::SystemError);
    EXPECT_EQ(http.Error().Message, kRetryMessage);
    ASSERT_EQ(http.attemptErrors.size(), 10u);
    EXPECT_EQ(http.attemptErrors[0].Message, "File does not exist on the server");
    EXPECT_EQ(http.attemptErrors[0].Code, 404);
}

TEST_F(HttpNginxTest, EmptyFileNeverCompletes) {
    // Size 0 makes the client ask the server first, and here the real length is 0 as well; the run
    // ends at the retry limit.
    EXPECT_EQ(Fetch(server->Url("empty.bin"), 0), 0);
    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(http.Error().Message, kRetryMessage);
    EXPECT_EQ(http.attemptErrors.size(), 10u);
}

TEST_F(HttpNginxTest, FileOver4GiBOfUnknownSizeCompletes) {
    // Both files are sparse: the sizes pass through the engine without 5 GiB of data.
    const std::int64_t size = 5LL * 1024 * 1024 * 1024 + 7;
    // truncate needs an existing file, so an empty one is written before it is stretched. 5 GiB +
    // 7 is 5368709127; cut to 32 bits it would become 1073741831, and the checks below would fail.
    // The temporary file already has the full length, so no body has to be fetched.
    TempDir::WriteFile(server->FilePath("huge.bin"), "");
    ASSERT_EQ(::truncate(server->FilePath("huge.bin").c_str(), size), 0);
    item.Url = server->Url("huge.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), "");
    ASSERT_EQ(::truncate(item.TempPath().c_str(), size), 0);

    EXPECT_EQ(Fetch(server->Url("huge.bin"), 0), size);

    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(http.ExpectedSize(), size);
    EXPECT_EQ(http.Retries(), 0);
    std::int64_t length = 0;
    EXPECT_TRUE(sys::ReadableFileLength(item.FinalPath(), length));
    EXPECT_EQ(length, size);
}

// A temporary file longer than the file is not the start of it: it is fetched again.
// (It used to be moved into place as it was, without a connection.)
TEST_F(HttpNginxTest, LongerTemporaryFileIsFetchedAgain) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    // Going on from byte 6000 could not give the 5000 served bytes, so the old content has to go.
    TempDir::WriteFile(item.TempPath(), std::string(6000, 'x'));

    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);

    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_FALSE(Exists(item.TempPath()));
}

// A server that ignores the range answers a resume with the whole file: it replaces the
// partial file, and the item completes in that one attempt.
class RangelessServerTest : public SuiteServer<PlainHttpServer, DownloadFixture> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("file.bin", RandomBytes(5000, 9));
    }
};

TEST_F(RangelessServerTest, ResumedItemCompletesByteIdentical) {
    item.Url = server->Url("file.bin");
    item.BuildPaths();
    // These bytes are not the start of the served file, so adding the whole answer to them would
    // give 6000 wrong bytes.
    TempDir::WriteFile(item.TempPath(), std::string(1000, 'x'));

    EXPECT_EQ(Fetch(server->Url("file.bin"), 5000), 5000);

    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::None);
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    // The same two arguments give the same bytes each time, so the served file can be built again
    // here.
    EXPECT_EQ(FinalFile(), RandomBytes(5000, 9));
}

// name is the file's name on the server, not a test name: gtest allows no dot there, so the cases
// are left to its numbering.
struct SizeQuery {
    const char* name;
    std::int64_t size;
    const char* type;
};

class HttpNginxSizeTest : public HttpNginxTest, public ::testing::WithParamInterface<SizeQuery> {};

TEST_P(HttpNginxSizeTest, ReportsSizeAndDocumentType) {
    // -1 is no possible size, so a query that sets nothing cannot pass.
    std::int64_t size = -1;
    std::string type;
    transfer::HttpClient query;
    EXPECT_EQ(query.QueryFileInfo(server->Url(GetParam().name), "", "", size, type, "I"), 0);
    EXPECT_EQ(size, GetParam().size);
    EXPECT_EQ(type, GetParam().type);
    EXPECT_EQ(query.Error().Kind, transfer::TransferError::None);
    // query is still alive here, so the socket start must have been given back by the call itself
    // and not by the destructor.
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, HttpNginxSizeTest,
                         ::testing::Values(SizeQuery{"file.bin", 5000, "application/octet-stream"},
                                           SizeQuery{"notes.txt", 11, "text/plain"}));

TEST_F(HttpNginxTest, SizeQueryOfMissingFileNamesTheStatus) {
    std::int64_t size = -1;
    std::string type = "old";
    transfer::HttpClient query;
    EXPECT_EQ(query.QueryFileInfo(server->Url("missing.bin"), "", "", size, type, "I"), -1);
    EXPECT_EQ(query.Error().Kind, transfer::TransferError::NetworkError);
    EXPECT_EQ(query.Error().Message, "File does not exist on the server");
    EXPECT_EQ(query.Error().Code, 404);
    // An error status leaves both outputs as they were, unlike a good answer that lacks the
    // document type.
    EXPECT_EQ(size, -1);
    EXPECT_EQ(type, "old");
}

}  // namespace
