// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/sys/SocketError.h"
#include "transfer/Channel.h"
#include "transfer/ParsedUrl.h"
#include "transfer/ProxyServer.h"

namespace transfer {

// Builds the connection stack for a URL and decides the order of its layers: the host's
// name resolved to all its IPv4 and IPv6 addresses and a TCP connection to the first that
// answers (ConnectRace) at the bottom, and TLS over it for https. Through a proxy, the TCP
// connection goes to the proxy instead, and for https a tunnel through it (CONNECT) lies
// between the two, carrying the TLS session with the origin, whose certificate is checked
// against the URL's host as without a proxy. Every wait keeps the time limit and ends
// early on a cancel.
class ConnectionFactory {
public:
    // How far the building came; the reason of a failure is given back in `error`.
    // With a proxy, NotResolved, NotConnected and ProxyRefused are about the proxy.
    enum class Result {
        Opened,
        NotResolved,
        NotConnected,
        ProxyRefused,
        NotSecured,
        CertificateRefused,
        // The server speaks no TLS version this side accepts.
        VersionRefused
    };

    ConnectionFactory(std::int32_t timeoutSeconds, const std::atomic<bool>* cancelled);

    // `proxy` is a usable proxy, or nullptr for a direct connection.
    [[nodiscard]] Result Open(const ParsedUrl& url, std::int32_t port, const ProxyServer* proxy,
                              Channel& channel, sys::SocketError& error) const;

private:
    Result Reach(const std::string& host, std::int32_t port,
                 std::unique_ptr<Connection>& connection, sys::SocketError& error) const;
    Result Tunnel(std::unique_ptr<Connection>& connection, const std::string& authority,
                  const ProxyServer& proxy, sys::SocketError& error) const;
    Result Secure(std::unique_ptr<Connection>& connection, const std::string& host,
                  sys::SocketError& error) const;

    std::int32_t timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
};

}  // namespace transfer
