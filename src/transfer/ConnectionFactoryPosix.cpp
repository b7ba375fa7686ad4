// SPDX-License-Identifier: MIT
#include "transfer/ConnectionFactory.h"

#include "transfer/TlsConnection.h"

namespace transfer {

// TLS with OpenSSL.
ConnectionFactory::Result ConnectionFactory::Secure(std::unique_ptr<Connection>& connection,
                                                    const std::string& host,
                                                    sys::SocketError& error) const {
    // Ownership of the lower layers passes to the TLS layer, leaving `connection` empty until the
    // handshake is done. On any other outcome the TLS layer is destroyed on return.
    auto tls = std::make_unique<TlsConnection>(std::move(connection), timeoutSeconds_, cancelled_);
    // Certificate and version refusals keep results of their own so the caller can tell them from
    // a handshake that merely failed, which becomes NotSecured.
    switch (tls->Start(host, error)) {
        case TlsConnection::Handshake::Done:
            connection = std::move(tls);
            return Result::Opened;
        case TlsConnection::Handshake::Refused:
            return Result::CertificateRefused;
        case TlsConnection::Handshake::VersionRefused:
            return Result::VersionRefused;
        case TlsConnection::Handshake::Failed:
            break;
    }
    return Result::NotSecured;
}

}  // namespace transfer
