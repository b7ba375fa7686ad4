// SPDX-License-Identifier: MIT
#include "transfer/ConnectionFactory.h"

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/sys/ConnectRace.h"
#include "platform/sys/SocketError.h"
#include "transfer/ProxyTunnel.h"
#include "transfer/SocketConnection.h"
#include "transfer/TlsConnection.h"

namespace transfer {

ConnectionFactory::ConnectionFactory(std::int32_t timeoutSeconds,
                                     const std::atomic<bool>* cancelled)
    : timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

ConnectionFactory::Result ConnectionFactory::Open(const ParsedUrl& url, std::int32_t port,
                                                  const ProxyServer* proxy,
                                                  Channel& channel) const {
    channel.Close();
    sys::Socket socket;
    Result reached = proxy == nullptr ? Reach(url.Name(), port, socket)
                                      : Reach(proxy->Name(), proxy->Port(), socket);
    if (reached != Result::Opened) {
        return reached;
    }
    if (!url.Secure()) {
        channel.Adopt(socket.Release());
        return Result::Opened;
    }
    if (proxy != nullptr) {
        Result tunnelled = Tunnel(socket, ParsedUrl::Authority(url.Name(), port), *proxy);
        if (tunnelled != Result::Opened) {
            return tunnelled;
        }
    }
    return Secure(socket.Release(), url.Name(), channel);
}

ConnectionFactory::Result ConnectionFactory::Reach(const std::string& host, std::int32_t port,
                                                   sys::Socket& socket) const {
    std::vector<sys::SocketAddress> addresses;
    if (!sys::Socket::Resolve(host, addresses)) {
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
    if (!sys::ConnectRace::Run(addresses, timeoutSeconds_, cancelled_, socket)) {
        return Result::NotConnected;
    }
    return Result::Opened;
}

ConnectionFactory::Result ConnectionFactory::Tunnel(sys::Socket& socket,
                                                    const std::string& authority,
                                                    const ProxyServer& proxy) const {
    switch (
        ProxyTunnel(socket, timeoutSeconds_, cancelled_).Open(authority, proxy.Authorization())) {
        case ProxyTunnel::Result::Open:
            return Result::Opened;
        case ProxyTunnel::Result::Refused:
            return Result::ProxyRefused;
        case ProxyTunnel::Result::Failed:
            break;
    }
    return Result::NotConnected;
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
