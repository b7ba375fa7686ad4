// SPDX-License-Identifier: MIT
#include "transfer/TlsConnection.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <algorithm>
#include <cerrno>

#include "transfer/TrustStore.h"

namespace transfer {
namespace {

// Whether the library's error says the two sides have no protocol version in common: the
// server's alert, or a server hello with a version this side does not speak.
bool IsVersionRefusal(unsigned long code) {
    if (ERR_GET_LIB(code) != ERR_LIB_SSL) {
        return false;
    }
    switch (ERR_GET_REASON(code)) {
        case SSL_R_TLSV1_ALERT_PROTOCOL_VERSION:
        case SSL_R_UNSUPPORTED_PROTOCOL:
        case SSL_R_VERSION_TOO_LOW:
        case SSL_R_WRONG_SSL_VERSION:
            return true;
        default:
            return false;
    }
}

bool IsAddress(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
           ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

TlsConnection::TlsConnection(std::unique_ptr<Connection> lower, int timeoutSeconds,
                             const std::atomic<bool>* cancelled)
    : LayeredConnection(std::move(lower)), timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

TlsConnection::~TlsConnection() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

TlsConnection::Handshake TlsConnection::Start(const std::string& host, sys::SocketError& error) {
    if (!Configure(host)) {
        error = Failure(SSL_ERROR_SSL);
        return Handshake::Failed;
    }
    while (true) {
        BeginOperation();
        int result = SSL_connect(ssl_);
        if (result == 1) {
            return Handshake::Done;
        }
        if (!WaitForLibrary(result, error)) {
            break;
        }
    }
    long verified = SSL_get_verify_result(ssl_);
    if (verified != X509_V_OK) {
        error = {static_cast<int>(verified), X509_verify_cert_error_string(verified)};
        return Handshake::Refused;
    }
    return IsVersionRefusal(ERR_peek_last_error()) ? Handshake::VersionRefused : Handshake::Failed;
}

BIO_METHOD* TlsConnection::LowerMethod() {
    static BIO_METHOD* const method = [] {
        BIO_METHOD* made =
            BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "verlo lower connection");
        if (made != nullptr &&
            (BIO_meth_set_read(made, ReadLower) != 1 || BIO_meth_set_write(made, WriteLower) != 1 ||
             BIO_meth_set_ctrl(made, ControlLower) != 1)) {
            BIO_meth_free(made);
            made = nullptr;
        }
        return made;
    }();
    return method;
}

int TlsConnection::ReadLower(BIO* bio, char* data, int size) {
    auto* self = static_cast<TlsConnection*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    ssize_t got =
        self->Lower().Receive(data, static_cast<std::size_t>(std::max(size, 0)), self->lowerError_);
    if (got == 0) {
        self->lowerClosed_ = true;
    } else if (got < 0 && self->lowerError_.NothingYet()) {
        // The library asks again once the wait for the lower connection has ended.
        self->lowerError_.code = 0;
        BIO_set_retry_read(bio);
    }
    return static_cast<int>(got);
}

int TlsConnection::WriteLower(BIO* bio, const char* data, int size) {
    auto* self = static_cast<TlsConnection*>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    return static_cast<int>(
        self->Lower().Send(data, static_cast<std::size_t>(std::max(size, 0)), self->lowerError_));
}

long TlsConnection::ControlLower(BIO* bio, int command, long, void*) {
    switch (command) {
        case BIO_CTRL_FLUSH:
            // Every write has gone to the lower connection already.
            return 1;
        case BIO_CTRL_EOF:
            return static_cast<TlsConnection*>(BIO_get_data(bio))->lowerClosed_ ? 1 : 0;
        default:
            return 0;
    }
}

bool TlsConnection::Configure(const std::string& host) {
#if VERLO_OPENSSL_STATIC
    // This OpenSSL is built into the program (the release build), not the system's: the
    // configuration file in its OPENSSLDIR on the user's system belongs to whichever
    // OpenSSL that system has (1.1.1 on Ubuntu 20.04, 3.5 on Debian 13) and may name
    // sections, providers or settings this one does not know, so it is never read. Only
    // the first initialisation counts, so this comes before anything else in the library.
    // A build with the system's shared OpenSSL honours the system's configuration.
    if (OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr) != 1) {
        return false;
    }
#endif
    context_ = SSL_CTX_new(TLS_client_method());
    if (context_ == nullptr || SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION) != 1 ||
        SSL_CTX_set_default_verify_paths(context_) != 1) {
        return false;
    }
#if VERLO_OPENSSL_STATIC
    // The built-in OpenSSL's default places are Debian's; elsewhere the system's bundle is
    // loaded too. A bundle that does not load leaves the check to refuse the server.
    std::string bundle = TrustStore::ExtraBundle();
    if (!bundle.empty() && SSL_CTX_load_verify_file(context_, bundle.c_str()) != 1) {
        ERR_clear_error();
    }
#endif
    SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
    // A server that closes without saying goodbye ends the stream as a plain connection
    // does; the clients check every length themselves.
    SSL_CTX_set_options(context_, SSL_OP_IGNORE_UNEXPECTED_EOF);
    ssl_ = SSL_new(context_);
    BIO* lower = LowerMethod() != nullptr ? BIO_new(LowerMethod()) : nullptr;
    if (ssl_ == nullptr || lower == nullptr) {
        BIO_free(lower);
        return false;
    }
    BIO_set_data(lower, this);
    BIO_set_init(lower, 1);
    SSL_set_bio(ssl_, lower, lower);
    if (IsAddress(host)) {
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str()) == 1;
    }
    return SSL_set_tlsext_host_name(ssl_, host.c_str()) == 1 &&
           SSL_set1_host(ssl_, host.c_str()) == 1;
}

ssize_t TlsConnection::Send(const char* data, std::size_t size, sys::SocketError& error) {
    while (true) {
        BeginOperation();
        std::size_t sent = 0;
        int result = SSL_write_ex(ssl_, data, size, &sent);
        if (result == 1) {
            return static_cast<ssize_t>(sent);
        }
        if (!WaitForLibrary(result, error)) {
            return -1;
        }
    }
}

ssize_t TlsConnection::Receive(void* data, std::size_t size, sys::SocketError& error) {
    return Read(SSL_read_ex, data, size, error);
}

ssize_t TlsConnection::Peek(void* data, std::size_t size, sys::SocketError& error) {
    return Read(SSL_peek_ex, data, size, error);
}

ssize_t TlsConnection::Read(ReadFunction read, void* data, std::size_t size,
                            sys::SocketError& error) {
    while (true) {
        BeginOperation();
        std::size_t got = 0;
        int result = read(ssl_, data, size, &got);
        if (result == 1) {
            return static_cast<ssize_t>(got);
        }
        if (SSL_get_error(ssl_, result) == SSL_ERROR_ZERO_RETURN) {
            return 0;
        }
        if (!WaitForLibrary(result, error)) {
            return -1;
        }
    }
}

void TlsConnection::BeginOperation() {
    ERR_clear_error();
    lowerError_.code = 0;
}

bool TlsConnection::WaitForLibrary(int result, sys::SocketError& error) {
    int sslError = SSL_get_error(ssl_, result);
    // The lower connection takes every write whole, so the library only ever waits to read.
    if (sslError == SSL_ERROR_WANT_READ) {
        return Lower().WaitReadable(timeoutSeconds_, cancelled_, error) == sys::Socket::Wait::Ready;
    }
    error = Failure(sslError);
    return false;
}

sys::SocketError TlsConnection::Failure(int sslError) const {
    unsigned long code = ERR_peek_last_error();
    if (sslError == SSL_ERROR_SYSCALL && code == 0) {
        // The lower connection failed, or closed in the middle of a record.
        return lowerError_.code != 0 ? lowerError_ : sys::SocketError::Errno(ECONNRESET);
    }
    const char* reason = ERR_reason_error_string(code);
    return {EPROTO, reason != nullptr ? reason : "TLS failure"};
}

bool TlsConnection::Buffered() const {
    return SSL_pending(ssl_) > 0;
}

sys::Socket::Wait TlsConnection::WaitReadable(int seconds, const std::atomic<bool>* cancelled,
                                              sys::SocketError& error) {
    return Buffered() ? sys::Socket::Wait::Ready : Lower().WaitReadable(seconds, cancelled, error);
}

bool TlsConnection::ReadableWithin(int milliseconds) {
    return Buffered() || Lower().ReadableWithin(milliseconds);
}

}  // namespace transfer
