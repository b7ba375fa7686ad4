// SPDX-License-Identifier: MIT
#include "transfer/TlsConnection.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cerrno>

#include "platform/sys/SocketError.h"
#include "transfer/TrustStore.h"

namespace transfer {
namespace {

bool IsAddress(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return ::inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
           ::inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

TlsConnection::TlsConnection(int fd, int timeoutSeconds, const std::atomic<bool>* cancelled)
    : timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {
    socket_.Adopt(fd);
}

TlsConnection::~TlsConnection() {
    SSL_free(ssl_);
    SSL_CTX_free(context_);
}

TlsConnection::Handshake TlsConnection::Start(const std::string& host) {
    if (!Configure(host) || !socket_.SetBlocking(false)) {
        RecordFailure(SSL_ERROR_SSL);
        return Handshake::Failed;
    }
    while (true) {
        ERR_clear_error();
        int result = SSL_connect(ssl_);
        if (result == 1) {
            return Handshake::Done;
        }
        if (!WaitForLibrary(result)) {
            break;
        }
    }
    long verified = SSL_get_verify_result(ssl_);
    if (verified != X509_V_OK) {
        sys::RecordSocketError(static_cast<int>(verified), X509_verify_cert_error_string(verified));
        return Handshake::Refused;
    }
    return Handshake::Failed;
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
    if (ssl_ == nullptr || SSL_set_fd(ssl_, socket_.Descriptor()) != 1) {
        return false;
    }
    if (IsAddress(host)) {
        return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str()) == 1;
    }
    return SSL_set_tlsext_host_name(ssl_, host.c_str()) == 1 &&
           SSL_set1_host(ssl_, host.c_str()) == 1;
}

ssize_t TlsConnection::Send(const char* data, std::size_t size) {
    while (true) {
        ERR_clear_error();
        std::size_t sent = 0;
        int result = SSL_write_ex(ssl_, data, size, &sent);
        if (result == 1) {
            return static_cast<ssize_t>(sent);
        }
        if (!WaitForLibrary(result)) {
            return -1;
        }
    }
}

ssize_t TlsConnection::Receive(void* data, std::size_t size) {
    return Read(SSL_read_ex, data, size);
}

ssize_t TlsConnection::Peek(void* data, std::size_t size) {
    return Read(SSL_peek_ex, data, size);
}

ssize_t TlsConnection::Read(ReadFunction read, void* data, std::size_t size) {
    while (true) {
        ERR_clear_error();
        std::size_t got = 0;
        int result = read(ssl_, data, size, &got);
        if (result == 1) {
            return static_cast<ssize_t>(got);
        }
        if (SSL_get_error(ssl_, result) == SSL_ERROR_ZERO_RETURN) {
            return 0;
        }
        if (!WaitForLibrary(result)) {
            return -1;
        }
    }
}

bool TlsConnection::WaitForLibrary(int result) {
    int error = SSL_get_error(ssl_, result);
    sys::Socket::Wait wait = sys::Socket::Wait::Failed;
    if (error == SSL_ERROR_WANT_READ) {
        wait = socket_.WaitReadable(timeoutSeconds_, cancelled_);
    } else if (error == SSL_ERROR_WANT_WRITE) {
        wait = socket_.WaitWritable(timeoutSeconds_, cancelled_);
    } else {
        RecordFailure(error);
    }
    return wait == sys::Socket::Wait::Ready;
}

void TlsConnection::RecordFailure(int sslError) const {
    unsigned long code = ERR_peek_last_error();
    if (sslError == SSL_ERROR_SYSCALL && code == 0) {
        if (errno == 0) {
            errno = ECONNRESET;
        }
        sys::RecordSocketErrno();
        return;
    }
    const char* reason = ERR_reason_error_string(code);
    sys::RecordSocketError(EPROTO, reason != nullptr ? reason : "TLS failure");
}

bool TlsConnection::Buffered() const {
    return SSL_pending(ssl_) > 0;
}

sys::Socket::Wait TlsConnection::WaitReadable(int seconds, const std::atomic<bool>* cancelled) {
    return Buffered() ? sys::Socket::Wait::Ready : socket_.WaitReadable(seconds, cancelled);
}

bool TlsConnection::ReadableWithin(int milliseconds) {
    return Buffered() || socket_.ReadableWithin(milliseconds);
}

bool TlsConnection::PeerAddress(sys::SocketAddress& address) const {
    return socket_.PeerAddress(address);
}

}  // namespace transfer
