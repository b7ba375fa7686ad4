// SPDX-License-Identifier: MIT
// FTP downloads against a scripted server, for replies no real server gives.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "DownloadFixture.h"
#include "peers/FreePort.h"
#include "peers/ScriptedFtpServer.h"
#include "transfer/TransferClient.h"

namespace {

const char* const kRetryMessage =
    "Maximum number of retries has been reached.  Check you internet connection and try "
    "again later.";
const std::string kBody(1500, 'q');
constexpr std::int32_t kAnyCode = -2;

// One download of kBody and how it must end.
struct ScriptedCase {
    const char* name;
    FtpScript script;
    // The first attempt's error.
    std::string firstMessage;
    std::int32_t firstCode;
    std::size_t attempts;
    bool completed;
};

void PrintTo(const ScriptedCase& c, std::ostream* out) {
    *out << c.name;
}

FtpScript Script(std::map<std::string, std::string> replies) {
    FtpScript script;
    script.file = kBody;
    script.replies = std::move(replies);
    return script;
}

std::string PassiveTo(int port) {
    return "227 Entering Passive Mode (127,0,0,1," + std::to_string(port / 256) + "," +
           std::to_string(port % 256) + ")\r\n";
}

std::vector<ScriptedCase> Cases() {
    auto done = [](const char* name, FtpScript script, std::size_t attempts = 1) {
        return ScriptedCase{name, std::move(script), "", 0, attempts, true};
    };
    auto retried = [](const char* name, FtpScript script, std::string message, std::int32_t code) {
        return ScriptedCase{name, std::move(script), std::move(message), code, 10, false};
    };
    std::vector<ScriptedCase> cases;
    cases.push_back(done("plain_exchange", Script({})));

    FtpScript multiLine = Script({});
    multiLine.greeting = "220-Welcome\r\n220-to the server\r\n220 Ready\r\n";
    cases.push_back(done("multi_line_greeting_with_codes", multiLine));
    multiLine.greeting = "220-Welcome\r\nto the server\r\n220 Ready\r\n";
    cases.push_back(retried("multi_line_greeting_with_text", multiLine,
                            "Error while getting return code from FTP header.", -1));

    FtpScript late = Script({});
    late.late = {{"PASS", "230 Late news\r\n"}};
    cases.push_back(done("late_positive_line", late));
    late.late = {{"PASS", "550 Late refusal\r\n"}};
    cases.push_back(retried("late_negative_line", late, "  Late refusal\r\n200 Type set.", 550));

    cases.push_back(done(
        "user_answered_with_230",
        Script({{"USER", "230 No password needed\r\n"}, {"PASS", "202 Already logged in\r\n"}})));
    cases.push_back(retried("password_after_230_refused",
                            Script({{"USER", "230 No password needed\r\n"},
                                    {"PASS", "503 Bad sequence of commands\r\n"}}),
                            "  Bad sequence of commands.", 503));
    cases.push_back(retried("no_size_command", Script({{"SIZE", "500 Unknown command\r\n"}}),
                            "  Unknown command.", 500));
    cases.push_back(retried("size_not_implemented",
                            Script({{"SIZE", "502 Command not implemented\r\n"}}),
                            "  Command not implemented.", 502));
    cases.push_back(retried("size_without_number", Script({{"SIZE", "213 unknown\r\n"}}),
                            "Error while getting file size from FTP header.", kAnyCode));
    cases.push_back(retried("negative_size", Script({{"SIZE", "213 -1500\r\n"}}),
                            "Error while getting file size from FTP header.", kAnyCode));
    cases.push_back(retried("passive_reply_with_five_numbers",
                            Script({{"PASV", "227 Entering Passive Mode (127,0,0,1,4)\r\n"}}),
                            "Error while extracting IP address and port from server.", kAnyCode));
    cases.push_back(retried("passive_reply_without_numbers",
                            Script({{"PASV", "227 Entering Passive Mode (h,i,j,k,l,m)\r\n"}}),
                            "Error while extracting IP address and port from server.", kAnyCode));
    cases.push_back(retried("data_connection_refused",
                            Script({{"PASV", PassiveTo(FreeLoopbackPort())}}),
                            "Error while connecting to the socket.", ECONNREFUSED));
    cases.push_back(retried("restart_refused", Script({{"REST", "502 No restarts\r\n"}}),
                            "  No restarts.", 502));
    FtpScript endless = Script({});
    endless.greeting = "220 " + std::string(70 * 1024, 'x');
    cases.push_back(
        retried("reply_without_end", endless, "Error while getting FTP header.", EMSGSIZE));

    // The client never uses the address a passive reply names, only its port.
    cases.push_back(done("passive_reply_naming_another_host",
                         Script({{"PASV", "227 Entering Passive Mode (10,0,0,5,{port})\r\n"}})));

    // Data past the size the server announced is not taken: the file ends at that size.
    FtpScript longer = Script({{"SIZE", "213 1500\r\n"}});
    longer.file = kBody + std::string(100, 'Z');
    cases.push_back(done("data_beyond_the_announced_size", longer));

    // The attempt that got a part of the file says why it failed. (It used to end with no
    // error at all.)
    FtpScript cut = Script({});
    cut.cutFirstRetrieveAt = 700;
    ScriptedCase closedEarly = done("data_connection_closed_early", cut, 2);
    closedEarly.firstMessage = "The server closed the connection after 700 of 1500 bytes.";
    closedEarly.firstCode = -1;
    cases.push_back(closedEarly);
    return cases;
}

class FtpScriptedTest : public FtpFixture, public ::testing::WithParamInterface<ScriptedCase> {};

TEST_P(FtpScriptedTest, EndsAsScripted) {
    const ScriptedCase& c = GetParam();
    ScriptedFtpServer server(c.script);

    std::int64_t result = Fetch(server.Url("file.bin"), 1500);

    ASSERT_EQ(ftp.attemptErrors.size(), c.attempts);
    EXPECT_EQ(ftp.attemptErrors[0].Message, c.firstMessage);
    if (c.firstCode != kAnyCode) {
        EXPECT_EQ(ftp.attemptErrors[0].Code, c.firstCode);
    }
    EXPECT_EQ(ftp.Completed(), c.completed);
    if (c.completed) {
        EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::None) << ftp.Error().Message;
        EXPECT_EQ(result, 1500);
        EXPECT_EQ(FinalFile(), kBody);
    } else {
        EXPECT_EQ(ftp.Error().Message, kRetryMessage);
        EXPECT_FALSE(Exists(item.FinalPath()));
    }
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

std::string CaseName(const ::testing::TestParamInfo<ScriptedCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Replies, FtpScriptedTest, ::testing::ValuesIn(Cases()), CaseName);

using FtpExchangeTest = FtpFixture;

TEST_F(FtpExchangeTest, SendsTheCommandsInOrder) {
    ScriptedFtpServer server(Script({}));
    item.User = "anna";
    item.Password = "pw";
    item.TransferType = "A";
    item.Url = server.Url("dir/file.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), kBody.substr(0, 1000));

    EXPECT_EQ(Fetch(server.Url("dir/file.bin"), 1500), 1500);

    EXPECT_EQ(server.Commands(),
              (std::vector<std::string>{"USER anna", "PASS pw", "TYPE A", "SIZE /dir/file.bin",
                                        "PASV", "REST 1000", "RETR /dir/file.bin", "QUIT"}));
    // The goodbye goes over a connection of its own.
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(FinalFile(), kBody);
}

// A server that takes REST but sends from the first byte all the same delivers more than
// the bytes still missing. Taking them as the file's tail would give a wrong file of the
// right length; the partial file is thrown away and the next attempt starts from byte 0.
TEST_F(FtpExchangeTest, AResumeTheServerIgnoresStartsTheFileAgain) {
    std::string body;
    for (int i = 0; i < 1500; ++i) {
        body += static_cast<char>('a' + i % 26);
    }
    FtpScript script = Script({});
    script.file = body;
    script.ignoreRestart = true;
    ScriptedFtpServer server(script);
    item.Url = server.Url("file.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), body.substr(0, 1000));

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 1500);

    EXPECT_EQ(FinalFile(), body);
    std::vector<std::string> restarts;
    for (const std::string& command : server.Commands()) {
        if (command.rfind("REST ", 0) == 0) {
            restarts.push_back(command);
        }
    }
    EXPECT_EQ(restarts, (std::vector<std::string>{"REST 1000", "REST 0"}));
}

// After the missing bytes of a resumed file the data connection must end: a server that
// waits a while and sends on has ignored REST, and one that neither ends nor sends leaves
// the tail unconfirmed. Either fails the attempt, and the next one starts from byte 0.
// (A pause longer than the grace used to pass for the end, and the old part with the
// file's start appended was moved into place as complete.)
struct ResumeEndCase {
    const char* name;
    bool ignoreRestart;
    // The server's pause after the missing bytes; 0: it never sends or closes.
    int pauseMilliseconds;
    std::string firstMessage;
};

void PrintTo(const ResumeEndCase& c, std::ostream* out) {
    *out << c.name;
}

class FtpResumeEndTest : public FtpFixture, public ::testing::WithParamInterface<ResumeEndCase> {};

TEST_P(FtpResumeEndTest, FailsUntilTheDataConnectionEnds) {
    std::string body;
    for (int i = 0; i < 1500; ++i) {
        body += static_cast<char>('a' + i % 26);
    }
    FtpScript script = Script({});
    script.file = body;
    script.ignoreRestart = GetParam().ignoreRestart;
    script.pauseFirstRetrieveAt = 500;
    script.pauseMilliseconds = GetParam().pauseMilliseconds;
    ScriptedFtpServer server(script);
    item.Url = server.Url("file.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), body.substr(0, 1000));
    // Five times the grace: the pause is no gap inside one burst of data.
    ftp.GraceMilliseconds = 100;
    ftp.TimeoutSeconds = 1;

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 1500);

    ASSERT_EQ(ftp.attemptErrors.size(), 2u);
    EXPECT_EQ(ftp.attemptErrors[0].Message, GetParam().firstMessage);
    EXPECT_TRUE(ftp.Completed());
    EXPECT_EQ(FinalFile(), body);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, FtpResumeEndTest,
    ::testing::Values(
        ResumeEndCase{"restart_ignored_with_a_pause", true, 500,
                      "The server did not restart the file where asked (REST) but sent more "
                      "than the missing bytes; the download starts again from the first byte."},
        ResumeEndCase{"no_end_after_the_missing_bytes", false, 0,
                      "Timeout occured while getting socket status."}),
    [](const ::testing::TestParamInfo<ResumeEndCase>& info) { return info.param.name; });

// A reply trickled in with gaps shorter than the grace is still read as one, but the whole
// reply has only the time of one wait. (A trickled reply used to hold the attempt for as
// long as the server kept sending.)
TEST_F(FtpExchangeTest, AReplyTrickledPastTheWaitFailsTheAttempt) {
    FtpScript script = Script({});
    // 1000 bytes with a pause after each take longer than the one second allowed.
    script.greeting = "220 " + std::string(994, 'x') + "\r\n";
    script.trickleFirstGreeting = true;
    ScriptedFtpServer server(script);
    ftp.TimeoutSeconds = 1;

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 1500);

    ASSERT_EQ(ftp.attemptErrors.size(), 2u);
    EXPECT_EQ(ftp.attemptErrors[0].Message, "Timeout occured while getting socket status.");
    EXPECT_TRUE(ftp.Completed());
    EXPECT_EQ(FinalFile(), kBody);
}

TEST_F(FtpExchangeTest, SendsAnEmptyLoginAsItIs) {
    ScriptedFtpServer server(Script({}));

    Fetch(server.Url("file.bin"), 1500);

    auto commands = server.Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], "USER ");
    EXPECT_EQ(commands[1], "PASS ");
}

TEST_F(FtpExchangeTest, SizeQueryRunsOnAConnectionOfItsOwn) {
    ScriptedFtpServer server(Script({}));

    EXPECT_EQ(Fetch(server.Url("file.bin"), 0), 1500);

    EXPECT_EQ(server.Connections(), 3);
    auto commands = server.Commands();
    ASSERT_GE(commands.size(), 5u);
    EXPECT_EQ(commands[3], "SIZE /file.bin");
    EXPECT_EQ(commands[4], "QUIT");
}

TEST_F(FtpExchangeTest, ReadsTheGreetingTogetherWithTheFirstReply) {
    ScriptedFtpServer server(Script({}));
    ftp.GraceMilliseconds = 500;
    ftp.Host = "127.0.0.1:" + std::to_string(server.Port());
    ASSERT_EQ(ftp.ConnectHost(21), 0);

    EXPECT_EQ(ftp.SendCommand("USER anna", true), 0);

    EXPECT_EQ(ftp.Reply, "220 Scripted FTP ready\r\n331 Password required");
}

TEST_F(FtpExchangeTest, WrongPasswordStopsWithoutAnotherConnection) {
    ScriptedFtpServer server(Script({{"PASS", "530 Login incorrect.\r\n"}}));

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 0);

    EXPECT_EQ(ftp.Error().Message, "Invalid username or password!");
    EXPECT_EQ(ftp.Error().Code, 530);
    EXPECT_EQ(ftp.attemptErrors.size(), 1u);
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(FtpExchangeTest, ResumesAfterTheDataConnectionClosedEarly) {
    FtpScript script = Script({});
    script.cutFirstRetrieveAt = 700;
    ScriptedFtpServer server(script);

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 1500);

    auto commands = server.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "REST 0"), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "REST 700"), 1);
    EXPECT_EQ(FinalFile(), kBody);
}

// A listener on another loopback address at the scripted server's data port: where a client
// that followed the passive reply's address would connect.
class Decoy {
public:
    explicit Decoy(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(0x7F000002);
        listening_ = fd_ >= 0 &&
                     ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     ::listen(fd_, 8) == 0;
    }
    ~Decoy() { ::close(fd_); }
    Decoy(const Decoy&) = delete;
    Decoy& operator=(const Decoy&) = delete;

    bool Listening() const { return listening_; }
    bool Reached() const {
        int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            return false;
        }
        ::close(client);
        return true;
    }

private:
    int fd_ = -1;
    bool listening_ = false;
};

TEST_F(FtpExchangeTest, DataConnectionNeverGoesToTheAddressThePassiveReplyNames) {
    ScriptedFtpServer server(
        Script({{"PASV", "227 Entering Passive Mode (127,0,0,2,{port})\r\n"}}));
    Decoy decoy(server.DataPort());
    ASSERT_TRUE(decoy.Listening());

    EXPECT_EQ(Fetch(server.Url("file.bin"), 1500), 1500);

    EXPECT_FALSE(decoy.Reached());
    EXPECT_EQ(server.DataConnections(), 1);
    EXPECT_EQ(FinalFile(), kBody);
}

}  // namespace
