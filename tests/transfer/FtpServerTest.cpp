// SPDX-License-Identifier: MIT
// FTP downloads from pyftpdlib.
#include <gtest/gtest.h>

#include "DownloadFixture.h"
#include "peers/FtpServer.h"
#include "peers/SuiteServer.h"

namespace {

// Downloads files over FTP and checks what the client returns, reports and leaves on disk. Tests
// adjust the fixture's item, start a run through Fetch or the item itself, then read the client's
// error, the list of attempt errors and the files. The suite set-up puts one 3000-byte file on the
// shared server, and the set-up before each test gives the item a working login, which the login
// tests override. The parameterized cases fail ten times over, while a wrong password or size ends
// the run after one attempt.
const char* const kRetryMessage =
    "Maximum number of retries has been reached.  Check you internet connection and try "
    "again later.";

// Steps through the alphabet by 7, which visits all 26 letters, and moves on one letter per block
// of 26: byte 0 is a, byte 1 is h, byte 26 is b. Byte 1000 is s, so a resume that started over at
// byte 0 would not compare equal.
std::string Pattern(std::size_t size) {
    std::string data;
    for (std::size_t i = 0; i < size; ++i) {
        data.push_back(static_cast<char>('a' + (i * 7 + i / 26) % 26));
    }
    return data;
}

const std::string kBody = Pattern(3000);

class FtpServerTest : public SuiteServer<FtpServer, FtpFixture> {
protected:
    static void SetUpTestSuite() {
        // This function hides the base one, so the base must be called by hand, and first: server
        // has to be set before a file can be served.
        SuiteServer::SetUpTestSuite();
        server->Serve("f.bin", kBody);
    }
    void SetUp() override {
        SuiteServer::SetUp();
        item.User = FtpServer::kUser;
        item.Password = FtpServer::kPassword;
    }
};

TEST_F(FtpServerTest, DownloadsANewFile) {
    EXPECT_EQ(Fetch(server->Url("f.bin"), 3000), 3000);

    EXPECT_TRUE(ftp.Completed());
    EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::None) << ftp.Error().Message;
    EXPECT_EQ(FinalFile(), kBody);
    EXPECT_FALSE(Exists(item.TempPath()));
    EXPECT_EQ(ProgressTotal(), 3000);
    // The list holds an entry for each attempt, the successful one included.
    EXPECT_EQ(ftp.attemptErrors.size(), 1u);
}

// An item without a login takes the URL's, percent-decoded. (The text before "@" used to
// be taken as the host.)
TEST_F(FtpServerTest, TakesTheLoginFromTheUrlWhenTheItemHasNone) {
    item.User.clear();
    item.Password.clear();
    std::string url = server->Url("f.bin");
    url.insert(url.find("://") + 3, "an%6Ea:s3cret@");

    EXPECT_EQ(Fetch(url, 3000), 3000);

    EXPECT_TRUE(ftp.Completed()) << ftp.Error().Readable();
    EXPECT_EQ(FinalFile(), kBody);
}

TEST_F(FtpServerTest, AsksForTheSizeWhenTheItemHasNone) {
    EXPECT_EQ(Fetch(server->Url("f.bin"), 0), 3000);

    EXPECT_TRUE(ftp.Completed());
    EXPECT_EQ(FinalFile(), kBody);
}

TEST_F(FtpServerTest, ResumesFromTheTemporaryFile) {
    item.Url = server->Url("f.bin");
    // The partial file is written under a path of the item, so the URL is set and the paths are
    // built first.
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), kBody.substr(0, 1000));

    EXPECT_EQ(Fetch(server->Url("f.bin"), 3000), 3000);

    EXPECT_EQ(ftp.ResumeOffset(), "1000");
    // 1000 bytes were there already, so progress covers the other 2000, though Fetch returns the
    // full 3000.
    EXPECT_EQ(ProgressTotal(), 2000);
    EXPECT_EQ(FinalFile(), kBody);
}

TEST_F(FtpServerTest, ItemOfAnyProtocolButHttpRunsOverFtp) {
    item.Url = server->Url("f.bin");
    item.Size = 3000;
    item.Protocol = 5;
    bool ftpSeen = false;
    // LiveTransfer is null again once the run is over, so the client's type has to be looked up
    // during the run, at a progress call with chunk 0. A dynamic_cast of null gives null, and a
    // sighting once made is kept.
    window.onProgress = [&ftpSeen](transfer::DownloadItem& running, std::int32_t chunk) {
        ftpSeen = ftpSeen || (chunk == 0 && dynamic_cast<const transfer::FtpClient*>(
                                                running.LiveTransfer()) != nullptr);
    };

    EXPECT_EQ(item.RunSync(&window), 3000);

    EXPECT_TRUE(ftpSeen);
    EXPECT_TRUE(item.Completed());
    EXPECT_EQ(item.LiveTransfer(), nullptr);
    EXPECT_EQ(TempDir::ReadFile(item.FinalPath()), kBody);
}

TEST_F(FtpServerTest, SizeQueryReportsTheSize) {
    std::int64_t size = 0;
    std::string type;

    EXPECT_EQ(ftp.QueryFileInfo(server->Url("f.bin"), FtpServer::kUser, FtpServer::kPassword, size,
                                type, "I"),
              0);

    EXPECT_EQ(size, 3000);
    EXPECT_EQ(type, "UNKNOWN");
}

TEST_F(FtpServerTest, WrongPasswordStopsAtOnce) {
    item.Password = "wrong";

    EXPECT_EQ(Fetch(server->Url("f.bin"), 3000), 0);

    EXPECT_EQ(ftp.Error().Message, "Invalid username or password!");
    EXPECT_EQ(ftp.Error().Code, 530);
    EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::SystemError);
    EXPECT_EQ(ftp.attemptErrors.size(), 1u);
    EXPECT_FALSE(ftp.Completed());
}

// Failures worth another attempt: every attempt fails alike until the retry limit.
struct RetriedCase {
    const char* name;
    std::string file;
    std::string user;
    std::string password;
    std::string message;
    std::int32_t code;
};

class FtpServerRetryTest : public FtpServerTest,
                           public ::testing::WithParamInterface<RetriedCase> {};

TEST_P(FtpServerRetryTest, GoesOnToTheRetryLimit) {
    const RetriedCase& c = GetParam();
    item.User = c.user;
    item.Password = c.password;

    // Neither case gets as far as comparing 10 with a real size: a mismatch would stop the run
    // after one attempt.
    EXPECT_EQ(Fetch(server->Url(c.file), 10), 0);

    ASSERT_EQ(ftp.attemptErrors.size(), 10u);
    EXPECT_EQ(ftp.attemptErrors[0].Message, c.message);
    EXPECT_EQ(ftp.attemptErrors[0].Code, c.code);
    EXPECT_EQ(ftp.attemptErrors[0].Kind, transfer::TransferError::NetworkError);
    EXPECT_EQ(ftp.Error().Message, kRetryMessage);
    EXPECT_FALSE(Exists(item.FinalPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FtpServerRetryTest,
    ::testing::Values(
        RetriedCase{"missing_file", "missing.bin", FtpServer::kUser, FtpServer::kPassword,
                    "  /missing.bin is not retrievable..", 550},
        // An empty login is sent as it is, which this server refuses as a syntax error.
        RetriedCase{"empty_user_and_password", "f.bin", "", "",
                    "  Syntax error: command needs an argument..", 501}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FtpServerTest, SizeOtherThanTheItemSizeStopsAtOnce) {
    // One byte less than the served 3000 is enough to refuse the file before any data is reported.
    EXPECT_EQ(Fetch(server->Url("f.bin"), 2999), 0);

    EXPECT_EQ(ftp.Error().Message,
              "The file size on the server is different to the file size required by the "
              "download request.");
    EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::PlainMessage);
    EXPECT_EQ(ftp.attemptErrors.size(), 1u);
    EXPECT_EQ(ProgressTotal(), 0);
    EXPECT_FALSE(Exists(item.FinalPath()));
}

}  // namespace
