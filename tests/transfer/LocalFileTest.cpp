// SPDX-License-Identifier: MIT
// The temporary file of a download: what a failed or refused reply leaves of it, and that
// only the file that was written is moved into place.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>

#include "DownloadFixture.h"
#include "pack/FetchCommand.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedServer.h"
#include "peers/SuiteServer.h"
#include "platform/sys/LocalFiles.h"
#include "support/TempDir.h"

namespace {

struct KeptCase {
    const char* name;
    std::string reply;
    std::string tempBefore;                // empty: no temporary file before
    std::optional<std::string> tempAfter;  // none: no temporary file after
};

void PrintTo(const KeptCase& value, std::ostream* out) {
    *out << value.name;
}

class TemporaryFileKeptTest : public testing::TestWithParam<KeptCase> {};

// A reply that brings no byte of the file changes nothing on disk: no empty temporary
// file is left (there used to be one), and a partial one is kept as it was (a server
// that ignored the range used to empty it before any byte had come).
TEST_P(TemporaryFileKeptTest, ByAReplyWithoutBody) {
    const KeptCase& c = GetParam();
    ScriptedServer server({ScriptedServer::Answer(c.reply)});
    TempDir folder;
    if (!c.tempBefore.empty()) {
        TempDir::WriteFile(folder.File("tmp_f.bin"), c.tempBefore);
    }
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(FetchCommand::Fetch({"--size", "10", server.Url("f.bin"), folder.Path()}, out, err),
              1);

    EXPECT_EQ(sys::PathExists(folder.File("tmp_f.bin")), c.tempAfter.has_value());
    if (c.tempAfter) {
        EXPECT_EQ(TempDir::ReadFile(folder.File("tmp_f.bin")), *c.tempAfter);
    }
    EXPECT_FALSE(sys::PathExists(folder.File("f.bin")));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, TemporaryFileKeptTest,
    testing::Values(KeptCase{"MissingFile", "HTTP/1.0 404 Not Found\r\n\r\n", "", std::nullopt},
                    KeptCase{"MissingFileWithAPartOnDisk", "HTTP/1.0 404 Not Found\r\n\r\n", "012",
                             "012"},
                    KeptCase{"RangeIgnoredWithoutBody",
                             "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n", "012", "012"}),
    [](const testing::TestParamInfo<KeptCase>& info) { return info.param.name; });

TEST(TemporaryFileKept, ByAnFtpServerWithoutTheFile) {
    FtpServer server;
    TempDir folder;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(FetchCommand::Fetch(
                  {"--ftp", "--user", FtpServer::kUser, "--password", FtpServer::kPassword,
                   "--size", "10", server.Url("f.bin"), folder.Path()},
                  out, err),
              1);
    EXPECT_FALSE(sys::PathExists(folder.File("tmp_f.bin"))) << out.str();
}

const std::string kBody(3000, 'b');

class SwappedTemporaryFileTest : public SuiteServer<NginxServer, DownloadFixture> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }
};

// Someone who may write to the folder puts their own file at the temporary name while
// the download runs. Their file is not moved to the final name, nor taken for complete
// (it used to be, with its 4 bytes); the item fails and says why.
TEST_F(SwappedTemporaryFileTest, IsNotMovedIntoPlace) {
    bool swapped = false;
    window.onProgress = [&](transfer::DownloadItem&, std::int32_t) {
        if (!std::exchange(swapped, true)) {
            ASSERT_EQ(std::rename(item.TempPath().c_str(), folder.File("aside").c_str()), 0);
            TempDir::WriteFile(item.TempPath(), "evil");
        }
    };

    Fetch(server->Url("f.bin"), static_cast<std::int64_t>(kBody.size()));

    ASSERT_TRUE(swapped);
    EXPECT_FALSE(client.Completed());
    EXPECT_FALSE(Exists(item.FinalPath()));
    EXPECT_EQ(TempFile(), "evil") << "their file is left where they put it";
    EXPECT_EQ(client.Error().Message,
              "The file " + item.TempPath() +
                  " was replaced by another file during the download, so it is not moved to " +
                  item.FinalPath() + ". Download into a folder that only you can write to.");
}

}  // namespace
