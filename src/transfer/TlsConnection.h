// SPDX-License-Identifier: MIT
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <string>

#include "platform/sys/Socket.h"
#include "transfer/Connection.h"

namespace transfer {

// TLS 1.2 or newer over a TCP connection, with OpenSSL: the server's certificate chain is
// verified against the system's trust store (SSL_CERT_FILE and SSL_CERT_DIR honoured) and
// its name against the host the URL names; there is no way to turn either check off.
// Nothing is sent before the handshake has succeeded. Waits inside the layer keep the
// connection's time limit and its cancel flag.
class TlsConnection : public Connection {
public:
    enum class Handshake { Done, Failed, Refused };

    // Takes over a connected stream socket descriptor.
    TlsConnection(int fd, int timeoutSeconds, const std::atomic<bool>* cancelled);
    ~TlsConnection() override;
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    // Runs the handshake for `host` (a name, or an IPv4 or IPv6 address). Refused when the
    // server's certificate was not accepted, Failed for any other failure; the reason is
    // the thread's last socket error.
    Handshake Start(const std::string& host);

    ssize_t Send(const char* data, std::size_t size) override;
    ssize_t Receive(void* data, std::size_t size) override;
    ssize_t Peek(void* data, std::size_t size) override;
    sys::Socket::Wait WaitReadable(int seconds, const std::atomic<bool>* cancelled) override;
    bool ReadableWithin(int milliseconds) override;
    [[nodiscard]] bool PeerAddress(sys::SocketAddress& address) const override;

private:
    // SSL_read_ex, or SSL_peek_ex, which leaves what it copies to the next read.
    using ReadFunction = int (*)(SSL*, void*, std::size_t, std::size_t*);

    bool Configure(const std::string& host);
    // Decrypted bytes through `read`, waiting for the socket as the library asks.
    ssize_t Read(ReadFunction read, void* data, std::size_t size);
    bool Buffered() const;
    // After an operation ended with `result`: waits for the socket when the library asks
    // for it (true), or records the failure (false).
    bool WaitForLibrary(int result);
    // Records the library's reason for the failure of an operation as the socket error.
    void RecordFailure(int sslError) const;

    sys::Socket socket_;
    int timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
};

}  // namespace transfer
