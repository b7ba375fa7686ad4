// SPDX-License-Identifier: MIT
// The connection layer under the clients: URLs taken apart, schemes the clients speak, and
// replies that arrive through a connection in pieces of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "transfer/Channel.h"
#include "transfer/FtpClient.h"
#include "transfer/HttpClient.h"
#include "transfer/MakeTransferClient.h"
#include "transfer/ParsedUrl.h"
#include "transfer/UrlScheme.h"

namespace {

// A URL and the parts expected of it. The port is the answer of PortOr(80), so it includes the
// default.
struct UrlCase {
    const char* url;
    const char* scheme;
    const char* host;
    const char* name;
    std::int32_t port;
    const char* path;
};

TEST(ParsedUrlTest, SplitsSchemeHostPortAndPath) {
    // Host keeps the port and brackets as written, while Name() drops both: "[::1]:8080" gives
    // "::1". The scheme comes out in lower case. A URL without a port takes the default 80, but an
    // empty port as in "host:" gives 0. 99999 gives 65536, one above the largest port, so an
    // oversized number cannot pass for a real one.
    const UrlCase cases[] = {
        {"http://example.org/f.zip", "http", "example.org", "example.org", 80, "/f.zip"},
        {"HTTPS://example.org:8443/a?b", "https", "example.org:8443", "example.org", 8443, "/a?b"},
        {"example.org/dir/f", "", "example.org", "example.org", 80, "/dir/f"},
        {"http://[::1]:8080/f", "http", "[::1]:8080", "::1", 8080, "/f"},
        {"http://[2001:db8::7]/f", "http", "[2001:db8::7]", "2001:db8::7", 80, "/f"},
        {"ftp://host:/f", "ftp", "host:", "host", 0, "/f"},
        {"http://host:99999/f", "http", "host:99999", "host", 65536, "/f"},
    };
    for (const auto& c : cases) {
        transfer::ParsedUrl parsed;
        ASSERT_TRUE(transfer::ParsedUrl::Parse(c.url, parsed)) << c.url;
        EXPECT_EQ(parsed.Scheme, c.scheme) << c.url;
        EXPECT_EQ(parsed.Host, c.host) << c.url;
        EXPECT_EQ(parsed.Name(), c.name) << c.url;
        EXPECT_EQ(parsed.PortOr(80), c.port) << c.url;
        EXPECT_EQ(parsed.Path, c.path) << c.url;
    }
    transfer::ParsedUrl parsed;
    // The path has no default: a URL that ends after the host is refused.
    EXPECT_FALSE(transfer::ParsedUrl::Parse("http://host", parsed));
}

// An empty scheme suits both protocols. OtherProtocol is for a scheme that the other client
// speaks, Unknown for one that neither does, such as "htp" or "sftp".
TEST(UrlSchemeTest, EachProtocolSpeaksItsOwnSchemes) {
    using Fit = transfer::UrlScheme::Fit;
    struct Case {
        std::int32_t protocol;
        const char* scheme;
        Fit fit;
    } cases[] = {
        {transfer::kProtocolHttp, "", Fit::Speaks},
        {transfer::kProtocolHttp, "http", Fit::Speaks},
        {transfer::kProtocolHttp, "https", Fit::Speaks},
        {transfer::kProtocolHttp, "ftp", Fit::OtherProtocol},
        {transfer::kProtocolHttp, "htp", Fit::Unknown},
        {transfer::kProtocolFtp, "", Fit::Speaks},
        {transfer::kProtocolFtp, "ftp", Fit::Speaks},
        {transfer::kProtocolFtp, "https", Fit::OtherProtocol},
        {transfer::kProtocolFtp, "sftp", Fit::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(transfer::UrlScheme::Check(c.protocol, c.scheme), c.fit)
            << c.protocol << " " << c.scheme;
    }
}

// A scheme the client does not speak stops the run before any connection, with a message
// of its own.
TEST(UrlSchemeTest, ClientRefusesASchemeItDoesNotSpeak) {
    // Schemes of the other protocol and unknown ones end in the same message. The URLs point at
    // port 1 of the local machine, so a client that tried to connect first would most likely
    // report a connection error instead.
    const struct {
        std::int32_t protocol;
        const char* url;
        const char* message;
    } cases[] = {
        {transfer::kProtocolHttp, "htp://127.0.0.1:1/f", "URL scheme not supported: htp://"},
        {transfer::kProtocolHttp, "sftp://127.0.0.1:1/f", "URL scheme not supported: sftp://"},
        {transfer::kProtocolHttp, "ftp://127.0.0.1:1/f", "URL scheme not supported: ftp://"},
        {transfer::kProtocolFtp, "http://127.0.0.1:1/f", "URL scheme not supported: http://"},
    };
    for (const auto& c : cases) {
        auto client = transfer::MakeTransferClient(c.protocol);
        std::int64_t size = 0;
        std::string type;
        EXPECT_EQ(client->QueryFileInfo(c.url, "", "", size, type, "I"), -1) << c.url;
        EXPECT_EQ(client->Error().Message, c.message);
        EXPECT_EQ(client->Error().Kind, transfer::TransferError::PlainMessage);
        EXPECT_TRUE(client->Cancelled());
    }
}

// A connection that gives the bytes of a reply in pieces of the given sizes and keeps
// what is sent to it.
class PiecemealConnection : public transfer::Connection {
public:
    // The sizes are used in turn and start over when they run out; an empty list hands over the
    // data as one piece.
    PiecemealConnection(const std::string& data, std::vector<std::size_t> pieces)
        : data_(data), pieces_(std::move(pieces)) {}

    ssize_t Send(const char* data, std::size_t size, sys::SocketError&) override {
        sent.append(data, size);
        return static_cast<ssize_t>(size);
    }
    // Built on Peek, so a peek and the receive after it see the same bytes; the position moves
    // only here. With pieces {3, 7} and a buffer of 2, the receives give 2, then 1, and the next
    // one starts the piece of 7.
    ssize_t Receive(void* data, std::size_t size, sys::SocketError& error) override {
        ssize_t count = Peek(data, size, error);
        at_ += static_cast<std::size_t>(count);
        inPiece_ += static_cast<std::size_t>(count);
        // The piece is used up, so the next receive starts a new one.
        if (inPiece_ >= Piece()) {
            inPiece_ = 0;
            ++next_;
        }
        return count;
    }
    // What one piece holds is given out over as many receives as it takes; a peek sees
    // the rest of the present piece.
    ssize_t Peek(void* data, std::size_t size, sys::SocketError&) override {
        std::size_t piece = Piece();
        // The smallest of the buffer, the rest of the piece and the rest of the data. The inner
        // min keeps the unsigned subtraction from wrapping round. Once the data is used up the
        // count is 0, which a reader takes as the peer's close.
        std::size_t count = std::min({size, piece - std::min(piece, inPiece_), data_.size() - at_});
        std::memcpy(data, data_.data() + at_, count);
        return static_cast<ssize_t>(count);
    }
    // Ready even at the end of the data, so a reader does not wait here and learns of the end from
    // a receive of 0 bytes.
    sys::Socket::Wait WaitReadable(int, const std::atomic<bool>*, sys::SocketError&) override {
        return sys::Socket::Wait::Ready;
    }
    bool ReadableWithin(int) override { return at_ < data_.size(); }
    bool PeerAddress(sys::SocketAddress&, sys::SocketError&) const override { return false; }

    std::string sent;

private:
    // The sizes must be above zero: a piece of 0 would make a receive return 0 in the middle of
    // the data, which looks like the end. The check for an empty list also avoids a modulo by
    // zero.
    std::size_t Piece() const {
        return pieces_.empty() ? data_.size() : pieces_[next_ % pieces_.size()];
    }

    std::string data_;
    std::vector<std::size_t> pieces_;
    // at_ counts through the whole data, inPiece_ through the present piece, and next_ counts the
    // finished pieces. at_ must not pass the size of the data, or the subtraction in Peek would
    // wrap round.
    std::size_t at_ = 0;
    std::size_t next_ = 0;
    std::size_t inPiece_ = 0;
};

TEST(PiecemealReplyTest, HttpHeaderEndsAtItsEmptyLineWhateverThePieces) {
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\n";
    // The pieces cover single bytes, cuts inside lines, header and body in one piece, and a header
    // that ends exactly with its piece. In the last case the second piece holds the header's final
    // "\n" together with the "h" of the body, so a reader that takes whole pieces would swallow a
    // body byte.
    for (std::vector<std::size_t> pieces :
         {std::vector<std::size_t>{1}, {3, 7}, {200}, {header.size()}, {header.size() - 1, 2}}) {
        transfer::HttpClient http;
        transfer::Channel channel;
        channel.Open(std::make_unique<PiecemealConnection>(header + "hello", pieces));

        ASSERT_EQ(http.ReadReply(channel), 0);
        std::int64_t length = 0;
        EXPECT_EQ(http.ParseSize(length), 0);
        EXPECT_EQ(length, 5);
        std::string body;
        char buffer[8] = {};
        sys::SocketError error;
        // got starts at 1 just to enter the loop, which ends at 0 or at an error. The max turns a
        // -1 into 0 before the cast, which would otherwise make it a huge length.
        for (ssize_t got = 1; got > 0;) {
            got = channel.Receive(buffer, sizeof buffer, error);
            body.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        }
        EXPECT_EQ(body, "hello") << "the body starts right after the header";
    }
}

TEST(PiecemealReplyTest, FtpReplyTakesEveryPieceThatFollowsAtOnce) {
    transfer::FtpClient ftp;
    // The cuts fall inside the lines: the first piece is "220 ", the second "ready\r\n33".
    ftp.ControlSocket.Open(std::make_unique<PiecemealConnection>(
        "220 ready\r\n331 Password required\r\n", std::vector<std::size_t>{4, 9}));

    ASSERT_EQ(ftp.ReadReply(ftp.ControlSocket), 0);

    // The connection reports more bytes as readable until its data ends, so the second reply joins
    // the first. The line end between them stays; the final one is dropped.
    EXPECT_EQ(ftp.Reply, "220 ready\r\n331 Password required");
}

// A channel that was never opened has no connection to pass a call on to, so it must answer with
// the failure value itself and set EBADF.
TEST(ChannelTest, ClosedChannelFailsEveryCall) {
    transfer::Channel channel;
    char byte = 0;
    sys::SocketError error;
    EXPECT_FALSE(channel.IsOpen());
    EXPECT_EQ(channel.Send("x", 1, error), -1);
    EXPECT_EQ(channel.Receive(&byte, 1, error), -1);
    EXPECT_EQ(channel.WaitReadable(1, nullptr, error), sys::Socket::Wait::Failed);
    EXPECT_EQ(error.code, EBADF);
    EXPECT_FALSE(channel.ReadableWithin(0));
}

}  // namespace
