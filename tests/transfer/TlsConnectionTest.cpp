// SPDX-License-Identifier: MIT
// The TLS layer over a connection that is no socket: an OpenSSL server in memory whose bytes
// reach the client in small pieces, each piece only after the client has waited for it.
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "HttpsFixture.h"
#include "transfer/Channel.h"
#include "transfer/HttpClient.h"
#include "transfer/TlsConnection.h"

namespace {

const std::string kReply = "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nhello world";

// A TLS server in memory as the connection below the client's TLS layer. What the client
// sends goes straight to the server; what the server writes reaches the client in pieces
// of `piece` bytes, and after each piece Receive finds nothing until the client has waited
// again. The server answers the first request it has read whole with kReply and closes.
class MemoryTlsServer : public transfer::Connection {
public:
    MemoryTlsServer(const TestCertificates::Files& files, std::size_t piece) : piece_(piece) {
        context_ = SSL_CTX_new(TLS_server_method());
        EXPECT_EQ(SSL_CTX_use_certificate_chain_file(context_, files.certificate.c_str()), 1);
        EXPECT_EQ(SSL_CTX_use_PrivateKey_file(context_, files.key.c_str(), SSL_FILETYPE_PEM), 1);
        ssl_ = SSL_new(context_);
        fromClient_ = BIO_new(BIO_s_mem());
        toClient_ = BIO_new(BIO_s_mem());
        SSL_set_bio(ssl_, fromClient_, toClient_);
        SSL_set_accept_state(ssl_);
    }
    ~MemoryTlsServer() override {
        SSL_free(ssl_);
        SSL_CTX_free(context_);
    }
    MemoryTlsServer(const MemoryTlsServer&) = delete;
    MemoryTlsServer& operator=(const MemoryTlsServer&) = delete;

    ssize_t Send(const char* data, std::size_t size, sys::SocketError&) override {
        return BIO_write(fromClient_, data, static_cast<int>(size));
    }
    ssize_t Receive(void* data, std::size_t size, sys::SocketError& error) override {
        ssize_t count = Peek(data, size, error);
        if (count > 0) {
            pending_.erase(0, static_cast<std::size_t>(count));
            pieceLeft_ -= static_cast<std::size_t>(count);
        }
        return count;
    }
    ssize_t Peek(void* data, std::size_t size, sys::SocketError& error) override {
        if (pending_.empty() && closed_) {
            return 0;
        }
        std::size_t count = std::min({size, pieceLeft_, pending_.size()});
        if (count == 0) {
            error = sys::SocketError::Errno(EAGAIN);
            return -1;
        }
        std::memcpy(data, pending_.data(), count);
        return static_cast<ssize_t>(count);
    }
    // The wait lets the server run and hands out the next piece.
    sys::Socket::Wait WaitReadable(int, const std::atomic<bool>*,
                                   sys::SocketError& error) override {
        ++waits;
        Serve();
        if (pending_.empty() && !closed_) {
            error = sys::SocketError::Errno(ETIMEDOUT);
            return sys::Socket::Wait::TimedOut;
        }
        pieceLeft_ = piece_;
        return sys::Socket::Wait::Ready;
    }
    bool ReadableWithin(int) override { return pieceLeft_ > 0 && !pending_.empty(); }
    bool PeerAddress(sys::SocketAddress&, sys::SocketError& error) const override {
        error = sys::SocketError::Errno(ENOTCONN);
        return false;
    }

    std::string request;
    int waits = 0;

private:
    void Serve() {
        ERR_clear_error();
        if (SSL_do_handshake(ssl_) == 1 && !answered_) {
            char buffer[256];
            std::size_t got = 0;
            while (SSL_read_ex(ssl_, buffer, sizeof buffer, &got) == 1) {
                request.append(buffer, got);
            }
            if (request.find("\r\n\r\n") != std::string::npos) {
                std::size_t written = 0;
                EXPECT_EQ(SSL_write_ex(ssl_, kReply.data(), kReply.size(), &written), 1);
                SSL_shutdown(ssl_);
                answered_ = true;
            }
        }
        char buffer[4096];
        for (int got = 0; (got = BIO_read(toClient_, buffer, sizeof buffer)) > 0;) {
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
        closed_ = answered_;
    }

    std::size_t piece_;
    std::size_t pieceLeft_ = 0;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    BIO* fromClient_ = nullptr;
    BIO* toClient_ = nullptr;
    std::string pending_;
    bool answered_ = false;
    bool closed_ = false;
};

class TlsOverMemoryTest : public HttpsFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    // The client's TLS layer over a new server with a certificate of `kind`, before the
    // handshake; `server` is the server under it.
    std::unique_ptr<transfer::TlsConnection> Connect(TestCertificates::Kind kind) {
        auto lower = std::make_unique<MemoryTlsServer>(certificates.Make(kind), GetParam());
        server = lower.get();
        return std::make_unique<transfer::TlsConnection>(std::move(lower), 30, nullptr);
    }

    MemoryTlsServer* server = nullptr;
};

TEST_P(TlsOverMemoryTest, ClientReadsTheExactReplyWhateverThePieces) {
    auto tls = Connect(TestCertificates::Kind::Good);
    sys::SocketError error;
    ASSERT_EQ(tls->Start("localhost", error), transfer::TlsConnection::Handshake::Done)
        << error.text;
    transfer::Channel channel;
    channel.Open(std::move(tls));
    const std::string request = "GET /f HTTP/1.1\r\nHost: localhost\r\n\r\n";
    ASSERT_EQ(channel.Send(request.data(), request.size(), error),
              static_cast<ssize_t>(request.size()));

    // The header is read as the client reads it, looking before it takes.
    transfer::HttpClient http;
    ASSERT_EQ(http.ReadReply(channel), 0) << http.Error().Readable();
    EXPECT_EQ(http.Reply, "HTTP/1.1 200 OK\r\nContent-Length: 11\r");
    std::string body;
    char buffer[64];
    for (ssize_t got = 1; got > 0;) {
        ASSERT_EQ(channel.WaitReadable(30, nullptr, error), sys::Socket::Wait::Ready);
        got = channel.Receive(buffer, sizeof buffer, error);
        ASSERT_GE(got, 0) << error.text;
        body.append(buffer, static_cast<std::size_t>(got));
    }

    EXPECT_EQ(body, "hello world");
    EXPECT_EQ(server->request, request);
    EXPECT_GT(server->waits, 1) << "the pieces arrived only after waits";
}

TEST_P(TlsOverMemoryTest, CertificateForAnotherNameIsRefused) {
    auto tls = Connect(TestCertificates::Kind::WrongName);
    sys::SocketError error;

    EXPECT_EQ(tls->Start("localhost", error), transfer::TlsConnection::Handshake::Refused);

    EXPECT_EQ(error.code, X509_V_ERR_HOSTNAME_MISMATCH);
    EXPECT_EQ(error.text, X509_verify_cert_error_string(X509_V_ERR_HOSTNAME_MISMATCH));
    EXPECT_EQ(server->request, "") << "nothing is sent before the handshake has succeeded";
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, TlsOverMemoryTest, ::testing::Values(1, 2, 7),
                         [](const auto& info) { return std::to_string(info.param) + "_bytes"; });

}  // namespace
