// SPDX-License-Identifier: MIT
#include "transfer/ConnectionFactory.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/sys/ConnectRace.h"
#include "platform/sys/SocketError.h"
#include "transfer/SocketConnection.h"
#include "transfer/TlsConnection.h"

namespace transfer {

ConnectionFactory::ConnectionFactory(std::int32_t timeoutSeconds,
                                     const std::atomic<bool>* cancelled)
    : timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

ConnectionFactory::Result ConnectionFactory::Open(const ParsedUrl& url, std::int32_t port,
                                                  Channel& channel) const {
    channel.Close();
    std::vector<sys::SocketAddress> addresses;
    if (!sys::Socket::Resolve(url.Name(), addresses)) {
        return Result::NotResolved;
    }
    if (port < 0 || port > 65535) {
        errno = EINVAL;
        sys::RecordSocketErrno();
        return Result::NotConnected;
    }
    for (auto& address : addresses) {
        address.SetPort(port);
    }
    sys::Socket socket;
    if (!sys::ConnectRace::Run(addresses, timeoutSeconds_, cancelled_, socket)) {
        return Result::NotConnected;
    }
    if (url.Secure()) {
        return Secure(socket.Release(), url.Name(), channel);
    }
    channel.Adopt(socket.Release());
    return Result::Opened;
}

ConnectionFactory::Result ConnectionFactory::Secure(int fd, const std::string& host,
                                                    Channel& channel) const {
    auto tls = std::make_unique<TlsConnection>(fd, timeoutSeconds_, cancelled_);
    switch (tls->Start(host)) {
        case TlsConnection::Handshake::Done:
            channel.Open(std::move(tls));
            return Result::Opened;
        case TlsConnection::Handshake::Refused:
            return Result::CertificateRefused;
        case TlsConnection::Handshake::Failed:
            break;
    }
    return Result::NotSecured;
}

}  // namespace transfer
