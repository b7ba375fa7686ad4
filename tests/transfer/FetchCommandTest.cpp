// SPDX-License-Identifier: MIT
// The size and fetch commands of verlo-pack against nginx.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "pack/FetchCommand.h"
#include "pack/PrintingWindow.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedFtpServer.h"
#include "peers/ScriptedServer.h"
#include "peers/SuiteServer.h"
#include "platform/core/Messages.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"
#include "transfer/TransferEvents.h"

namespace {

// Calls verlo-pack's size and fetch commands in process, passing an argument list and two string
// streams, then checks the exit status, the text on the streams and the bytes left in the target
// folder. The nginx and FTP fixtures share one server per suite, while the hostile cases start a
// scripted server of their own for each run. Fetch works on tmp_f.bin in the folder and leaves
// f.bin there only on success, so the tests plant the first name and read the second. Exit status
// 0 means done, 1 a failed transfer and 2 refused arguments.
const std::string kBody(1300, 'z');

class FetchCommandTest : public SuiteServer<NginxServer> {
protected:
    // This hides the base class's function of the same name, so the base must be called by hand,
    // and first, because server is used right after it. It runs once for the suite: f.bin is
    // shared, while the members below are new for each test.
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }

    TempDir folder;
    // GoogleTest builds a new fixture object for each test, so both streams start empty and can be
    // compared as whole strings.
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(FetchCommandTest, SizePrintsSizeAndType) {
    EXPECT_EQ(FetchCommand::Size({server->Url("f.bin")}, out, err), 0);
    EXPECT_EQ(out.str(), "size: 1300\ntype: application/octet-stream\n");
    EXPECT_EQ(err.str(), "");
}

// Errors go to standard error with the program's name, as for every verlo-pack command
// (this one used to print its error on standard output).
TEST_F(FetchCommandTest, SizeOfMissingFilePrintsTheError) {
    EXPECT_EQ(FetchCommand::Size({server->Url("missing.bin")}, out, err), 1);
    // One readable line: the status, no system text (no system call failed) and no
    // carriage-return separators.
    EXPECT_EQ(err.str(), "verlo-pack: error: File does not exist on the server (HTTP 404)\n");
    EXPECT_EQ(out.str(), "");
}

// The first number of a progress line is the running total, the second the bytes added since the
// last one: 1300 arrives as 512 + 512 + 276.
TEST_F(FetchCommandTest, FetchPrintsEachNotification) {
    EXPECT_EQ(
        FetchCommand::Fetch({"--size", "1300", server->Url("f.bin"), folder.Path()}, out, err), 0);
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 1024 512\nprogress 1300 276\n"
              "result 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

// The output is compared as soon as Fetch returns, with no wait, so Fetch must not return before
// the worker has reported its last line, "ended".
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
    // With 1000 of 1300 bytes already in the temporary file, 300 remain. That is less than one
    // 512-byte step, so a single progress line follows, and its total counts the old bytes too. No
    // --size is passed here.
    TempDir::WriteFile(folder.File("tmp_f.bin"), kBody.substr(0, 1000));
    EXPECT_EQ(FetchCommand::Fetch({server->Url("f.bin"), folder.Path()}, out, err), 0);
    EXPECT_EQ(out.str(), "progress 1300 300\nresult 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

TEST_F(FetchCommandTest, FailedFetchEndsWithTheError) {
    // Unlike Size, Fetch reports a failed transfer on the output stream, between the result and
    // "ended", so whoever reads the notifications sees the cause in order.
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

    // The arguments are taken by value, so the insertion changes only this copy. The login options
    // go in front of the caller's own: {url, folder} becomes --ftp, --user, its value, --password,
    // its value, url, folder.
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
    // An FTP SIZE reply holds a number and no content type, hence the fixed word UNKNOWN.
    EXPECT_EQ(out.str(), "size: 1300\ntype: UNKNOWN\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(FetchCommandFtpTest, SizeWithAWrongPasswordPrintsTheError) {
    // Login would add the right password, so the options are spelled out here.
    EXPECT_EQ(FetchCommand::Size(
                  {"--ftp", "--user", FtpServer::kUser, "--password", "no", server->Url("f.bin")},
                  out, err),
              1);
    EXPECT_EQ(err.str(), "verlo-pack: error: Invalid username or password! (FTP 530)\n");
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
    // The same cut as in the HTTP test, with the same expected output: 1000 bytes kept, 300
    // fetched.
    TempDir::WriteFile(folder.File("tmp_f.bin"), kBody.substr(0, 1000));
    EXPECT_EQ(FetchCommand::Fetch(Login({server->Url("f.bin"), folder.Path()}), out, err), 0);
    EXPECT_EQ(out.str(), "progress 1300 300\nresult 1300 completed=1\nended\n");
    EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kBody);
}

// verlo-pack fetch against hostile servers: it ends, and says completed=1 (exit 0) only
// with the server's file in place, byte for byte.
struct HostileCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<Script> scripts;
    // What tmp_f.bin holds before the fetch. An empty string means that no such file is created,
    // not that an empty one is.
    std::string tempBefore;
    // Decides the expected exit status, the completed= value and whether f.bin must exist.
    bool completed;
};

class FetchHostileTest : public ::testing::TestWithParam<HostileCase> {};

// Ten different characters, so a shifted or repeated part shows up in the comparison even when the
// length is right.
const std::string kTen = "0123456789";
// Only the header of a full answer. The cases append the body themselves, and its length of 10
// must stay equal to the size of kTen.
const std::string kWhole = "HTTP/1.0 200 OK\r\nContent-Length: 10\r\n\r\n";

TEST_P(FetchHostileTest, CompletesOnlyWithTheRightFile) {
    const HostileCase& c = GetParam();
    ScriptedServer server(c.scripts);
    TempDir folder;
    if (!c.tempBefore.empty()) {
        TempDir::WriteFile(folder.File("tmp_f.bin"), c.tempBefore);
    }
    std::ostringstream out;
    std::ostringstream err;

    // The size passed is 10 in every case, whatever the scripted server sends.
    int status =
        FetchCommand::Fetch({"--size", "10", server.Url("f.bin"), folder.Path()}, out, err);

    EXPECT_EQ(status, c.completed ? 0 : 1) << out.str();
    EXPECT_NE(out.str().find(c.completed ? "completed=1" : "completed=0"), std::string::npos);
    EXPECT_EQ(out.str().find('\r'), std::string::npos) << "no raw carriage return";
    if (c.completed) {
        EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kTen);
    } else {
        // After a failure only the final name is checked; a leftover tmp_f.bin does not fail the
        // test.
        EXPECT_FALSE(std::filesystem::exists(folder.File("f.bin")));
    }
}

// Several rows would give a wrong file if bytes were simply appended. In range_ignored the old
// "abc" must go, because the 200 answer carries the file from its start. In part_without_range 5 +
// 5 bytes would make the right length, but nothing says where the new "hello" belongs. In
// later_part_for_a_new_file bytes 5-9 arrive while bytes 0-4 are absent. In longer_temporary_file
// the 13 bytes on disk exceed the size of 10 and must not count as a finished download.
INSTANTIATE_TEST_SUITE_P(
    Servers, FetchHostileTest,
    ::testing::Values(
        HostileCase{"more_bytes", {ScriptedServer::Answer(kWhole + kTen + "XYZ")}, "", true},
        // A body that goes on past its length without end: nothing past the file's size
        // reaches the disk, and the fetch does not wait for the end.
        HostileCase{"endless_body",
                    {{{ScriptStep::Send, kWhole + kTen + std::string(8 << 20, 'E')},
                      {ScriptStep::Stall, ""}}},
                    "",
                    true},
        HostileCase{"range_ignored", {ScriptedServer::Answer(kWhole + kTen)}, "abc", true},
        HostileCase{"part_without_range",
                    {ScriptedServer::Answer(
                        "HTTP/1.0 206 Partial Content\r\nContent-Length: 5\r\n\r\nhello")},
                    "hello",
                    false},
        HostileCase{"later_part_for_a_new_file",
                    {ScriptedServer::Answer("HTTP/1.0 206 Partial Content\r\nContent-Range: "
                                            "bytes 5-9/10\r\nContent-Length: 5\r\n\r\n56789")},
                    "",
                    false},
        HostileCase{"longer_temporary_file",
                    {ScriptedServer::Answer(kWhole + kTen)},
                    "0123456789XYZ",
                    true},
        HostileCase{
            "missing_file", {ScriptedServer::Answer("HTTP/1.0 404 Not Found\r\n\r\n")}, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Data past the announced size, a little or without end, never reaches the disk.
TEST(FetchHostileFtpTest, DataBeyondTheAnnouncedSizeIsNotTaken) {
    // The server, folder and streams are created inside the loop, so the f.bin of the first round
    // cannot satisfy the checks of the second.
    for (const std::string& tail : {std::string("XYZ"), std::string(8 << 20, 'E')}) {
        FtpScript script;
        script.file = kTen + tail;
        // SIZE announces 10, in agreement with --size, while the file sent has 13 bytes in the
        // first round and 10 plus 8 MiB in the second.
        script.replies = {{"SIZE", "213 10\r\n"}};
        ScriptedFtpServer server(script);
        TempDir folder;
        std::ostringstream out;
        std::ostringstream err;

        EXPECT_EQ(FetchCommand::Fetch({"--ftp", "--size", "10", server.Url("f.bin"), folder.Path()},
                                      out, err),
                  0);

        EXPECT_NE(out.str().find("completed=1"), std::string::npos);
        EXPECT_EQ(TempDir::ReadFile(folder.File("f.bin")), kTen);
    }
}

TEST(PrintingWindowTest, ProgressLinesShowSizesOverFourGibibytes) {
    std::ostringstream out;
    PrintingWindow window(out);
    transfer::DownloadItem item;
    // Cut to 32 bits, 4294967296 + 512 would print as 512, just like the first value. The last
    // value is the largest a signed 64-bit integer can hold.
    for (std::int64_t bytes :
         {std::int64_t{512}, std::int64_t{4294967296} + 512, std::int64_t{9223372036854775807}}) {
        window.OnProgress(item, bytes, 512);
    }
    EXPECT_EQ(out.str(),
              "progress 512 512\nprogress 4294967808 512\nprogress 9223372036854775807 512\n");
}

struct UsageCase {
    const char* name;
    // True runs Fetch with the arguments, false runs Size.
    bool fetch;
    std::vector<std::string> args;
};

class FetchCommandUsageTest : public ::testing::TestWithParam<UsageCase> {};

// No server runs here: the arguments alone must bring status 2, with the message on the error
// stream and nothing on the output.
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

// The size command takes exactly one URL and does not know --size, which belongs to fetch. A
// number must be valid to its end, so "1k" is not read as 1. In the last row "a/b" and "d" would
// do as URL and folder, and it is the missing value after --user that is refused.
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
