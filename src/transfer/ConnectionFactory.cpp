// SPDX-License-Identifier: MIT
#include "transfer/ConnectionFactory.h"

#include <cerrno>
#include <vector>

#include "platform/sys/ConnectRace.h"
#include "platform/sys/Socket.h"
#include "transfer/ProxyTunnel.h"
#include "transfer/SocketConnection.h"
#include "transfer/TlsConnection.h"

namespace transfer {

ConnectionFactory::ConnectionFactory(std::int32_t timeoutSeconds,
                                     const std::atomic<bool>* cancelled)
    : timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

// The stack grows in a local pointer, each stage running only if the one before it gave Opened.
// For https through a proxy that is Reach to the proxy, Tunnel to the origin's host and port, then
// Secure with the origin's host name.
ConnectionFactory::Result ConnectionFactory::Open(const ParsedUrl& url, std::int32_t port,
                                                  const ProxyServer* proxy, Channel& channel,
                                                  sys::SocketError& error) const {
    // The old connection goes first, so after any failure the channel is closed and not still tied
    // to an earlier server.
    channel.Close();
    std::unique_ptr<Connection> connection;
    Result result = proxy == nullptr ? Reach(url.Name(), port, connection, error)
                                     : Reach(proxy->Name(), proxy->Port(), connection, error);
    // A plain http URL gets no tunnel: its channel ends at the proxy itself.
    if (result == Result::Opened && url.Secure() && proxy != nullptr) {
        result = Tunnel(connection, ParsedUrl::Authority(url.Name(), port), *proxy, error);
    }
    if (result == Result::Opened && url.Secure()) {
        result = Secure(connection, url.Name(), error);
    }
    // Only a complete stack reaches the channel; a partial one is destroyed with the local
    // pointer.
    if (result == Result::Opened) {
        channel.Open(std::move(connection));
    }
    return result;
}

ConnectionFactory::Result ConnectionFactory::Reach(const std::string& host, std::int32_t port,
                                                   std::unique_ptr<Connection>& connection,
                                                   sys::SocketError& error) const {
    std::vector<sys::SocketAddress> addresses;
    // Names are resolved before the port is checked, so an unknown host with a bad port is
    // reported as NotResolved.
    if (!sys::Socket::Resolve(host, addresses, error)) {
        return Result::NotResolved;
    }
    // TCP ports have 16 bits: 65535 passes and 65536 fails with EINVAL before any connection is
    // tried.
    if (port < 0 || port > 65535) {
        error = sys::SocketError::Errno(EINVAL);
        return Result::NotConnected;
    }
    // Resolve is given only the host, so the port has to be put into every address before the race
    // starts.
    for (auto& address : addresses) {
        address.SetPort(port);
    }
    sys::Socket socket;
    if (!sys::ConnectRace::Run(addresses, timeoutSeconds_, cancelled_, socket, error)) {
        return Result::NotConnected;
    }
    // Release gives up the handle, leaving the new SocketConnection as its one owner when the
    // local socket goes out of scope.
    connection = std::make_unique<SocketConnection>(socket.Release());
    return Result::Opened;
}

ConnectionFactory::Result ConnectionFactory::Tunnel(std::unique_ptr<Connection>& connection,
                                                    const std::string& authority,
                                                    const ProxyServer& proxy,
                                                    sys::SocketError& error) const {
    // The tunnel takes over the TCP connection, so `connection` is empty from here on. Only
    // success puts a stack back into it; on the other paths the tunnel is destroyed on return,
    // together with what it owns.
    auto tunnel = std::make_unique<ProxyTunnel>(std::move(connection), timeoutSeconds_, cancelled_);
    // A proxy that answers with a refusal is kept apart from a tunnel that failed otherwise, which
    // counts as NotConnected.
    switch (tunnel->Open(authority, proxy.Authorization(), error)) {
        case ProxyTunnel::Result::Open:
            connection = std::move(tunnel);
            return Result::Opened;
        case ProxyTunnel::Result::Refused:
            return Result::ProxyRefused;
        case ProxyTunnel::Result::Failed:
            break;
    }
    return Result::NotConnected;
}

ConnectionFactory::Result ConnectionFactory::Secure(std::unique_ptr<Connection>& connection,
                                                    const std::string& host,
                                                    sys::SocketError& error) const {
    // As in Tunnel, the layer below moves into the new one, and `connection` is filled again only
    // after a finished handshake.
    auto tls = std::make_unique<TlsConnection>(std::move(connection), timeoutSeconds_, cancelled_);
    switch (tls->Start(host, error)) {
        case TlsConnection::Handshake::Done:
            connection = std::move(tls);
            return Result::Opened;
        case TlsConnection::Handshake::Refused:
            return Result::CertificateRefused;
        case TlsConnection::Handshake::VersionRefused:
            return Result::VersionRefused;
        // A failure that is neither about the certificate nor the TLS version ends as NotSecured,
        // with the reason in `error`.
        case TlsConnection::Handshake::Failed:
            break;
    }
    return Result::NotSecured;
}

}  // namespace transfer
