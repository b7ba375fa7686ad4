// The size and fetch commands of verlo-pack against nginx.
#include <gtest/gtest.h>

#include <sstream>

#include "pack/FetchCommand.h"
#include "pack/PrintingWindow.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/SuiteServer.h"
#include "platform/core/Messages.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"
#include "transfer/TransferEvents.h"

namespace {

const std::string kBody(1300, 'z');

class FetchCommandTest : public SuiteServer<NginxServer> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }

    TempDir folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FetchCommandTest, SizePrintsSizeAndType) {
    EXPECT_EQ(FetchCommand::Size({server->Url("f.bin")}, out, err), 0);
    EXPECT_EQ(out.str(), "size: 1300\ntype: application/octet-stream\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(FetchCommandTest, SizeOfMissingFilePrintsTheError) {
    EXPECT_EQ(FetchCommand::Size({server->Url("missing.bin")}, out, err), 1);
    // One readable line: the status, no system text (no system call failed) and no
    // carriage-return separators.
    EXPECT_EQ(out.str(), "error: File does not exist on the server (HTTP 404)\n");
}

TEST_F(FetchCommandTest, FetchPrintsEachNotification) {
    EXPECT_EQ(
        FetchCommand::Fetch({"--size", "1300", server->Url("f.bin"), folder.Path()}, out, err), 0);
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 1024 512\nprogress 1300 276\n"
              "result 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST_F(FetchCommandTest, ThreadedFetchReportsTheSameWayFromItsWorker) {
    EXPECT_EQ(FetchCommand::Fetch(
                  {"--threaded", "--size", "1300", server->Url("f.bin"), folder.Path()}, out, err),
              0);
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 1024 512\nprogress 1300 276\n"
              "result 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST_F(FetchCommandTest, FetchResumesACutDownload) {
    TempDir::WriteFile(folder.File("tmp_f.bin"), kBody.substr(0, 1000));
    EXPECT_EQ(FetchCommand::Fetch({server->Url("f.bin"), folder.Path()}, out, err), 0);
    EXPECT_EQ(out.str(), "progress 1300 300\nresult 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST_F(FetchCommandTest, FailedFetchEndsWithTheError) {
    EXPECT_EQ(
        FetchCommand::Fetch({"--size", "10", server->Url("missing.bin"), folder.Path()}, out, err),
        1);
    // The stop names the cause of the last attempt as well.
    EXPECT_EQ(out.str(),
              "result 0 completed=0\nerror: Maximum number of retries has been reached.  Check "
              "you internet connection and try again later. Last error: File does not exist on "
              "the server (HTTP 404).\nended\n");
}

class FetchCommandFtpTest : public SuiteServer<FtpServer> {
protected:
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }

    std::vector<std::string> Login(std::vector<std::string> args) const {
        args.insert(args.begin(),
                    {"--ftp", "--user", FtpServer::kUser, "--password", FtpServer::kPassword});
        return args;
    }

    TempDir folder;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FetchCommandFtpTest, SizePrintsTheSize) {
    EXPECT_EQ(FetchCommand::Size(Login({server->Url("f.bin")}), out, err), 0);
    EXPECT_EQ(out.str(), "size: 1300\ntype: UNKNOWN\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(FetchCommandFtpTest, SizeWithAWrongPasswordPrintsTheError) {
    EXPECT_EQ(FetchCommand::Size(
                  {"--ftp", "--user", FtpServer::kUser, "--password", "no", server->Url("f.bin")},
                  out, err),
              1);
    EXPECT_EQ(out.str(), "error: Invalid username or password! (FTP 530)\n");
}

TEST_F(FetchCommandFtpTest, FetchDownloadsTheFile) {
    EXPECT_EQ(FetchCommand::Fetch(Login({"--size", "1300", server->Url("f.bin"), folder.Path()}),
                                  out, err),
              0);
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 1024 512\nprogress 1300 276\n"
              "result 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST_F(FetchCommandFtpTest, FetchResumesACutDownload) {
    TempDir::WriteFile(folder.File("tmp_f.bin"), kBody.substr(0, 1000));
    EXPECT_EQ(FetchCommand::Fetch(Login({server->Url("f.bin"), folder.Path()}), out, err), 0);
    EXPECT_EQ(out.str(), "progress 1300 300\nresult 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST(PrintingWindowTest, ProgressLinesShowSizesOverFourGibibytes) {
    std::ostringstream out;
    PrintingWindow window(out);
    transfer::DownloadItem item;
    for (std::int64_t bytes :
         {std::int64_t{512}, std::int64_t{4294967296} + 512, std::int64_t{9223372036854775807}}) {
        window.OnProgress(item, bytes, 512);
    }
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 4294967808 512\nprogress 9223372036854775807 512\n");
}

struct UsageCase {
    const char* name;
    bool fetch;
    std::vector<std::string> args;
};

class FetchCommandUsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(FetchCommandUsageTest, RefusesWithAMessage) {
    std::ostringstream out;
    std::ostringstream err;
    const UsageCase& c = GetParam();
    int status =
        c.fetch ? FetchCommand::Fetch(c.args, out, err) : FetchCommand::Size(c.args, out, err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, FetchCommandUsageTest,
    ::testing::Values(UsageCase{"size_without_url", false, {}},
                      UsageCase{"size_with_two_urls", false, {"a/b", "c/d"}},
                      UsageCase{"size_unknown_option", false, {"--size", "3", "a/b"}},
                      UsageCase{"fetch_without_folder", true, {"a/b"}},
                      UsageCase{"fetch_negative_size", true, {"--size", "-1", "a/b", "d"}},
                      UsageCase{"fetch_size_not_a_number", true, {"--size", "1k", "a/b", "d"}},
                      UsageCase{"fetch_option_without_value", true, {"a/b", "d", "--user"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
