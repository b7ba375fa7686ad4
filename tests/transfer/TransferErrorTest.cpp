// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <netdb.h>

#include <cerrno>

#include <functional>

#include "peers/FreePort.h"
#include "peers/ScriptedFtpServer.h"
#include "peers/ScriptedServer.h"
#include "platform/sys/SocketError.h"
#include "support/TempDir.h"
#include "transfer/FtpClient.h"
#include "transfer/HttpClient.h"
#include "transfer/TransferError.h"

namespace {

// A plain message has no number or system text to show, so Compose leaves out the "Error:" frame
// although Code is -1.
TEST(TransferError, PlainMessageComposesToTheMessageAlone) {
    auto error = transfer::TransferError::Plain("File name not specified.");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(text, "File name not specified.");
    EXPECT_EQ(error.Code, -1);
    EXPECT_EQ(error.Kind, transfer::TransferError::PlainMessage);
}

TEST(TransferError, SystemErrorCarriesErrnoAndItsText) {
    auto error = transfer::TransferError::System(ENOENT, "Error creating /x/setup.txt- ");
    std::string text;
    error.Compose(text);
    // The three parts are joined by space, return, space. The message ends in a space of its own,
    // hence the two spaces before the second return.
    EXPECT_EQ(text, "Error: 2 \r Error creating /x/setup.txt-  \r No such file or directory");
}

TEST(TransferError, NetworkErrorCarriesTheSocketError) {
    auto error = transfer::TransferError::Network("Error sending data to host.",
                                                  sys::SocketError::Errno(ECONNRESET));
    std::string text;
    error.Compose(text);
    EXPECT_EQ(text, "Error: 104 \r Error sending data to host. \r Connection reset by peer");

    // A protocol code written afterwards keeps the socket error's text.
    error.Code = 404;
    // text still holds the first result here, so the expected string also shows that Compose
    // replaces the content and does not append to it.
    error.Compose(text);
    EXPECT_EQ(text, "Error: 404 \r Error sending data to host. \r Connection reset by peer");
}

// Resolver codes are numbered apart from errno, so their text has to come from gai_strerror;
// strerror would describe something else.
TEST(TransferError, ResolverFailuresCarryTheResolverText) {
    auto error = transfer::TransferError::Network("Unable to resolve host.",
                                                  sys::SocketError::Resolver(EAI_NONAME));
    EXPECT_EQ(error.Code, EAI_NONAME);
    EXPECT_EQ(error.SystemText, gai_strerror(EAI_NONAME));
}

// 100000 lies beyond the errno values, so SystemText stays empty. The separator before it is still
// written, which leaves the return and a space at the end.
TEST(TransferError, CodeWithoutSystemTextEndsInSpaceReturnSpace) {
    auto error = transfer::TransferError::System(100000, "m");
    std::string text;
    error.Compose(text);
    EXPECT_EQ(error.SystemText, "");
    EXPECT_EQ(text, "Error: 100000 \r m \r ");
}

// With nothing to report, Compose does not touch its argument, not even to empty it. A caller that
// reuses a string keeps the old content.
TEST(TransferError, ClearLeavesTheTextAsItWas) {
    transfer::TransferError error;
    error.SetMessage("x");
    error.Clear();
    std::string text = "Error";
    error.Compose(text);
    EXPECT_EQ(text, "Error");
    EXPECT_EQ(error.Code, 0);
    EXPECT_EQ(error.Message, "");
}

TEST(TransferError, ReadableTextPutsEveryLineBreakOnOneLine) {
    transfer::TransferError error;
    // The first break follows a space and must not add a second one; the one at the end must
    // vanish without leaving a trailing space.
    error.SetMessage(
        "The file size returned, 5 bytes, is not the same. \r\nThis file will not be "
        "downloaded!\r\n");
    EXPECT_EQ(error.Readable(),
              "The file size returned, 5 bytes, is not the same. This file will not be "
              "downloaded!");
}

// How a failure of a real exchange reads where it is shown: one line, the code and the
// text of the call that failed (none for a server's refusal), the host and port of a
// connect, and after the retry limit the last attempt's cause.
struct ShownCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores,
    // and must differ from case to case.
    const char* name;
    // Runs a client into the failure and returns its error.
    std::function<transfer::TransferError()> fail;
    std::string readable;
};

// GoogleTest finds this by the argument's namespace, so it must stay in the same one as ShownCase.
// Without it a failed case would be printed as raw bytes.
void PrintTo(const ShownCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the base class so that the HTTP and FTP cases share it. The error is returned by value
// because the client is a local of the calling lambda and is gone once that returns.
transfer::TransferError SizeQueryError(transfer::TransferClient& client, const std::string& url) {
    std::int64_t size = 0;
    std::string type;
    EXPECT_EQ(client.QueryFileInfo(url, "anna", "pw", size, type, "I"), -1);
    return client.Error();
}

const std::string kRetryStop =
    "Maximum number of retries has been reached.  Check you internet connection and try again "
    "later.";
const std::string kNotFound = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
// Chosen once for the whole run, so the URL that is tried and the port in the expected text agree.
const int kRefusedPort = FreeLoopbackPort();

// Building the list starts no server: each lambda sets up its own peer and client when its test
// runs, and both are gone when it returns. The expected texts are exact, with Linux error numbers
// such as 111 for a refused connection and 110 for a time-out.
std::vector<ShownCase> ShownCases() {
    return {
        {"http_404",
         [] {
             ScriptedServer server({ScriptedServer::Answer(kNotFound)});
             transfer::HttpClient http;
             return SizeQueryError(http, server.Url("a.bin"));
         },
         "File does not exist on the server (HTTP 404)"},
        {"ftp_530",
         [] {
             FtpScript script;
             // The refusal is scripted for PASS, so the login fails before a size can be asked
             // for.
             script.replies = {{"PASS", "530 Login incorrect.\r\n"}};
             ScriptedFtpServer server(script);
             transfer::FtpClient ftp;
             return SizeQueryError(ftp, server.Url("a.bin"));
         },
         "Invalid username or password! (FTP 530)"},
        {"connection_refused",
         [] {
             transfer::HttpClient http;
             return SizeQueryError(http,
                                   "http://127.0.0.1:" + std::to_string(kRefusedPort) + "/a.bin");
         },
         "Error 111: Error while connecting to the socket. (Connection refused; host 127.0.0.1, "
         "port " +
             std::to_string(kRefusedPort) + ")"},
        {"timeout",
         [] {
             ScriptedServer server({{{ScriptStep::Stall, ""}}});
             transfer::HttpClient http;
             // The server stays silent, so this limit decides how long the case takes.
             http.TimeoutSeconds = 1;
             return SizeQueryError(http, server.Url("a.bin"));
         },
         "Error 110: Timeout occured while getting socket status. (Connection timed out)"},
        {"retry_limit_with_last_cause",
         [] {
             ScriptedServer server({ScriptedServer::Answer(kNotFound)});
             transfer::HttpClient http;
             TempDir folder;
             // The size is given as 10, not 0, so no size query comes first and the failure arises
             // in the download's own attempts. The error then holds the retry message with the
             // last attempt's 404 behind it.
             http.Download(server.Url("a.bin"), folder.File("a.bin"), folder.File("tmp_a.bin"), 10,
                           "", "", "I", nullptr);
             return http.Error();
         },
         kRetryStop + " Last error: File does not exist on the server (HTTP 404)."},
    };
}

class ShownErrorTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownErrorTest, ReadsAsOneLine) {
    // The exchange happens here, inside the running test, so a failed check within the lambda
    // counts against this case.
    transfer::TransferError error = GetParam().fail();
    EXPECT_EQ(error.Readable(), GetParam().readable);
    // Independent of the line above: it also fails if a line break gets into an expected text.
    EXPECT_EQ(error.Readable().find_first_of("\r\n"), std::string::npos);
}

// The generator puts the case's name in place of an index, as in
// Failures/ShownErrorTest.ReadsAsOneLine/http_404, so one case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Failures, ShownErrorTest, ::testing::ValuesIn(ShownCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
