// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/sys/Socket.h"
#include "transfer/Channel.h"
#include "transfer/ParsedUrl.h"
#include "transfer/ProxyServer.h"

namespace transfer {

// Builds the connection stack for a URL: the host's name resolved to all its IPv4 and
// IPv6 addresses, a TCP connection to the first that answers (ConnectRace), and TLS over
// it for https. Through a proxy, the TCP connection goes to the proxy instead, and for
// https a tunnel through it (CONNECT) carries the TLS session with the origin, whose
// certificate is checked against the URL's host as without a proxy. Every wait keeps the
// time limit and ends early on a cancel.
class ConnectionFactory {
public:
    // How far the building came; the reason of a failure is the thread's last socket error.
    // With a proxy, NotResolved, NotConnected and ProxyRefused are about the proxy.
    enum class Result {
        Opened,
        NotResolved,
        NotConnected,
        ProxyRefused,
        NotSecured,
        CertificateRefused
    };

    ConnectionFactory(std::int32_t timeoutSeconds, const std::atomic<bool>* cancelled);

    // `proxy` is a usable proxy, or nullptr for a direct connection.
    Result Open(const ParsedUrl& url, std::int32_t port, const ProxyServer* proxy,
                Channel& channel) const;

private:
    Result Reach(const std::string& host, std::int32_t port, sys::Socket& socket) const;
    Result Tunnel(sys::Socket& socket, const std::string& authority,
                  const ProxyServer& proxy) const;
    Result Secure(int fd, const std::string& host, Channel& channel) const;

    std::int32_t timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
};

}  // namespace transfer
