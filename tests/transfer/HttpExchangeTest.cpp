// SPDX-License-Identifier: MIT
// What the client sends, and how stalls, cancels and URLs shape an exchange.
#include <gtest/gtest.h>

#include <cerrno>

#include "DownloadFixture.h"
#include "peers/ScriptedServer.h"

namespace {

// Plays fixed answers to the HTTP client and checks the request it sends, how it takes a stall or
// a cancel, and which URLs it turns down. A ScriptedServer gets one script per connection, in
// order, so a retry test supplies two scripts and then looks into Requests() for what was asked.
// The helpers build only headers, which lets a script announce more bytes than it sends. The URL
// cases use no server, since they fail before or while connecting.
const std::string kBody(1500, 'b');

std::string Header(const std::string& status, std::size_t length) {
    return "HTTP/1.0 " + status + "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

// The header of a 206 answer for bytes `first` to `last` of a file of `total` bytes.
std::string PartHeader(std::size_t first, std::size_t last, std::size_t total) {
    // Both ends of the range count, hence the + 1: bytes 700-1499 are 800 bytes. last must not be
    // below first, as the length is unsigned.
    return "HTTP/1.0 206 Partial Content\r\nContent-Range: bytes " + std::to_string(first) + "-" +
           std::to_string(last) + "/" + std::to_string(total) +
           "\r\nContent-Length: " + std::to_string(last - first + 1) + "\r\n\r\n";
}

using HttpExchangeTest = DownloadFixture;

TEST_F(HttpExchangeTest, RequestCarriesPathHostRangeAndAgent) {
    ScriptedServer server({ScriptedServer::Answer(Header("200 OK", 3) + "abc")});
    std::string url = server.Url("dir/get.php?id=3");
    item.Url = url;
    item.BuildPaths();
    // One byte on disk makes the client ask from byte 1, which gives the range line checked below.
    TempDir::WriteFile(item.TempPath(), "a");

    // The result is not checked: a 200 of 3 bytes is neither the whole 4-byte file nor a ranged
    // part, so the run stops after this one request.
    Fetch(url, 4);

    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0],
              "GET /dir/get.php?id=3 HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                  "\r\nRange: bytes=1-\r\nUser-Agent: QxFetch/HTTP/1.0\r\n"
                  "Connection: Close\r\n\r\n");
}

TEST_F(HttpExchangeTest, SizeQueryAsksFromByteZero) {
    ScriptedServer server({ScriptedServer::Answer(
        "HTTP/1.0 206 Partial Content\r\nContent-Length: 9\r\nContent-Type: text/html; "
        "charset=utf-8\r\n\r\n")});
    std::int64_t size = 0;
    std::string type;

    EXPECT_EQ(http.QueryFileInfo("127.0.0.1:" + std::to_string(server.Port()) + "/a", "u", "p",
                                 size, type, "A"),
              0);

    EXPECT_EQ(size, 9);
    // The type is read up to the first space, so the semicolon stays and the charset is dropped.
    EXPECT_EQ(type, "text/html;");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_NE(server.Requests()[0].find("\r\nRange: bytes=0-\r\n"), std::string::npos);
}

TEST_F(HttpExchangeTest, SizeQueryWithoutDocumentTypeFails) {
    ScriptedServer server({ScriptedServer::Answer(Header("200 OK", 9))});
    std::int64_t size = 0;
    std::string type = "old";

    EXPECT_EQ(http.QueryFileInfo(server.Url("a"), "", "", size, type, "I"), -1);

    // A failed query can still change its outputs: the length found is handed out and the old type
    // is cleared.
    EXPECT_EQ(size, 9);
    EXPECT_EQ(type, "");
    EXPECT_EQ(http.Error().Message, "Error while getting document type from HTTP header.");
}

TEST_F(HttpExchangeTest, SilentServerTimesOutAndTheNextAttemptResumes) {
    // The first connection delivers 700 of the announced 1500 bytes and then goes quiet. After one
    // second the attempt fails, and the next asks from byte 700 on and appends the last 800.
    ScriptedServer server(
        {{{ScriptStep::Send, Header("200 OK", 1500) + kBody.substr(0, 700)},
          {ScriptStep::Stall, ""}},
         // The resumed part names its range: a 206 without one is not taken as the rest.
         ScriptedServer::Answer(PartHeader(700, 1499, 1500) + kBody.substr(700))});
    http.TimeoutSeconds = 1;

    EXPECT_EQ(Fetch(server.Url("f.bin"), 1500), 1500);

    ASSERT_EQ(http.attemptErrors.size(), 2u);
    EXPECT_EQ(http.attemptErrors[0].Message, "Timeout occured while getting socket status.");
    EXPECT_EQ(http.attemptErrors[0].Kind, transfer::TransferError::NetworkError);
    EXPECT_TRUE(http.Completed());
    EXPECT_EQ(FinalFile(), kBody);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[1].find("\r\nRange: bytes=700-\r\n"), std::string::npos);
}

TEST_F(HttpExchangeTest, SilentServerDuringHeaderTimesOut) {
    // No blank line ends this header, so the client is still waiting for the rest when the time
    // runs out.
    ScriptedServer server({{{ScriptStep::Send, "HTTP/1.0 200 OK\r\n"}, {ScriptStep::Stall, ""}},
                           ScriptedServer::Answer(Header("200 OK", 3) + "abc")});
    http.TimeoutSeconds = 1;

    EXPECT_EQ(Fetch(server.Url("f.bin"), 3), 3);

    ASSERT_EQ(http.attemptErrors.size(), 2u);
    EXPECT_EQ(http.attemptErrors[0].Message, "Timeout occured while getting socket status.");
    EXPECT_EQ(FinalFile(), "abc");
}

TEST_F(HttpExchangeTest, CancelDuringBodyKeepsWhatWasWritten) {
    ScriptedServer server({{{ScriptStep::Send, Header("200 OK", 1500) + kBody.substr(0, 1000)},
                            {ScriptStep::Stall, ""}}});
    // The cancel comes from inside the first progress call, after one block of 512 bytes; the
    // other 488 of the 1000 sent are not written. The stall keeps the connection open, so the end
    // of the stream cannot be what ends the run.
    window.onProgress = [this](transfer::DownloadItem&, std::int32_t) { http.Cancel(); };

    EXPECT_EQ(Fetch(server.Url("f.bin"), 1500), 512);

    EXPECT_EQ(window.notes.size(), 1u);
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    EXPECT_EQ(http.Retries(), 0);
    // A cancel is not reported as an error, and the bytes written so far stay in the temporary
    // file.
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::None);
    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(TempFile(), kBody.substr(0, 512));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpExchangeTest, CancelBeforeTheRunStopsIt) {
    ScriptedServer server({ScriptedServer::Answer(Header("200 OK", 3) + "abc")});
    http.Cancel();

    EXPECT_EQ(Fetch(server.Url("f.bin"), 3), 0);

    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Exists(item.TempPath()));
}

// With attempts at 0 the URL is refused before the first attempt, so firstMessage is then expected
// in the client's final error instead of the attempt list.
struct UrlCase {
    const char* name;
    std::string url;
    const char* firstMessage;
    std::size_t attempts;
};

// gtest calls this to describe a case; without it the struct would be printed as raw bytes.
void PrintTo(const UrlCase& c, std::ostream* out) {
    *out << c.name;
}

class HttpUrlTest : public DownloadFixture, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(HttpUrlTest, FailsWithItsMessage) {
    Fetch(GetParam().url, 10);
    EXPECT_FALSE(http.Completed());
    EXPECT_EQ(http.attemptErrors.size(), GetParam().attempts);
    if (!http.attemptErrors.empty()) {
        EXPECT_EQ(http.attemptErrors[0].Message, GetParam().firstMessage);
        EXPECT_EQ(http.attemptErrors[0].Kind, transfer::TransferError::NetworkError);
    } else {
        EXPECT_EQ(http.Error().Message, GetParam().firstMessage);
        EXPECT_EQ(http.Error().Kind, transfer::TransferError::PlainMessage);
    }
    // A failed run must give back each socket start it counted.
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

// 99999 lies above 65535, the highest port, and names under .invalid are reserved never to exist.
// The two URLs without a path get no attempt.
INSTANTIATE_TEST_SUITE_P(
    Urls, HttpUrlTest,
    ::testing::Values(UrlCase{"no_path", "http://127.0.0.1", "File name not specified.", 0},
                      UrlCase{"no_path_no_scheme", "example", "File name not specified.", 0},
                      UrlCase{"port_without_digits", "http://127.0.0.1:/f.bin",
                              "Error while connecting to the socket.", 10},
                      UrlCase{"port_out_of_range", "http://127.0.0.1:99999/f.bin",
                              "Error while connecting to the socket.", 10},
                      UrlCase{"unknown_host", "http://no-such-host.invalid/f.bin",
                              "Error connecting to host.", 10},
                      UrlCase{"empty_host", "http:///f.bin", "Error connecting to host.", 10}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

TEST_F(HttpExchangeTest, OverlongRequestIsRefusedWithoutConnecting) {
    ScriptedServer server({ScriptedServer::Answer(Header("200 OK", 3) + "abc")});

    // The path alone uses up the limit before the method and the headers are added.
    Fetch(server.Url(std::string(transfer::HttpClient::kMaxRequestSize, 'a') + "/f.bin"), 3);

    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    EXPECT_EQ(http.Error().Kind, transfer::TransferError::SystemError);
    EXPECT_EQ(http.Error().Message, "Error while allocating request buffer.");
    EXPECT_TRUE(http.Request.empty());
}

TEST_F(HttpExchangeTest, UrlWithoutSchemeSplitsTheSameWay) {
    ScriptedServer server({ScriptedServer::Answer(Header("200 OK", 3) + "abc")});

    EXPECT_EQ(Fetch("127.0.0.1:" + std::to_string(server.Port()) + "/dir/f.bin", 3), 3);

    EXPECT_EQ(http.Host, "");
    EXPECT_EQ(FinalFile(), "abc");
    ASSERT_EQ(server.Requests().size(), 1u);
    // rfind with position 0 looks at the start alone, which makes this a prefix test that leaves
    // the port open.
    EXPECT_EQ(server.Requests()[0].rfind("GET /dir/f.bin HTTP/1.0\r\nHost: 127.0.0.1:", 0), 0u);
}

}  // namespace
