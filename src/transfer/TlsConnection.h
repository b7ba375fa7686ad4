// SPDX-License-Identifier: MIT
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <memory>
#include <string>

#include "transfer/LayeredConnection.h"

namespace transfer {

// TLS 1.2 or newer over the connection below, with OpenSSL: the server's certificate chain
// is verified against the system's trust store (SSL_CERT_FILE and SSL_CERT_DIR honoured)
// and its name against the host the URL names; there is no way to turn either check off.
// Nothing is sent before the handshake has succeeded. The library's records go through the
// lower connection's Send and Receive, and waits inside the layer, which are the lower
// connection's waits, keep the connection's time limit and its cancel flag.
class TlsConnection : public LayeredConnection {
public:
    enum class Handshake { Done, Failed, Refused, VersionRefused };

    TlsConnection(std::unique_ptr<Connection> lower, int timeoutSeconds,
                  const std::atomic<bool>* cancelled);
    ~TlsConnection() override;
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    // Runs the handshake for `host` (a name, or an IPv4 or IPv6 address). Refused when the
    // server's certificate was not accepted, VersionRefused when the two sides have no TLS
    // version in common (TLS 1.2 is the oldest this side speaks), Failed for any other
    // failure; the reason is then in `error`.
    [[nodiscard]] Handshake Start(const std::string& host, sys::SocketError& error);

    [[nodiscard]] ssize_t Send(const char* data, std::size_t size,
                               sys::SocketError& error) override;
    [[nodiscard]] ssize_t Receive(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] ssize_t Peek(void* data, std::size_t size, sys::SocketError& error) override;
    [[nodiscard]] sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                                 sys::SocketError& error) override;
    bool ReadableWithin(int milliseconds) override;

private:
    // SSL_read_ex, or SSL_peek_ex, which leaves what it copies to the next read.
    using ReadFunction = int (*)(SSL*, void*, std::size_t, std::size_t*);

    // The library's input and output: the lower connection.
    static BIO_METHOD* LowerMethod();
    static int ReadLower(BIO* bio, char* data, int size);
    static int WriteLower(BIO* bio, const char* data, int size);
    static long ControlLower(BIO* bio, int command, long number, void* pointer);

    bool Configure(const std::string& host);
    // Decrypted bytes through `read`, waiting for the lower connection as the library asks.
    ssize_t Read(ReadFunction read, void* data, std::size_t size, sys::SocketError& error);
    bool Buffered() const;
    // Clears what the last operation left behind before the next one.
    void BeginOperation();
    // After an operation ended with `result`: waits for the lower connection when the
    // library asks for it (true), or gives the failure in `error` (false).
    bool WaitForLibrary(int result, sys::SocketError& error);
    // The library's reason for the failure of an operation, or the lower connection's.
    sys::SocketError Failure(int sslError) const;

    int timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    // The failure of the lower connection's last call from inside the library, and whether
    // the peer has closed it.
    sys::SocketError lowerError_;
    bool lowerClosed_ = false;
};

}  // namespace transfer
