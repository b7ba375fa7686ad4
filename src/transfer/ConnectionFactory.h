// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "transfer/Channel.h"
#include "transfer/ParsedUrl.h"

namespace transfer {

// Builds the connection stack for a URL: the host's name resolved to all its IPv4 and
// IPv6 addresses, a TCP connection to the first that answers (ConnectRace), and TLS over
// it for https. Every wait keeps the time limit and ends early on a cancel.
class ConnectionFactory {
public:
    // How far the building came; the reason of a failure is the thread's last socket error.
    enum class Result { Opened, NotResolved, NotConnected, NotSecured, CertificateRefused };

    ConnectionFactory(std::int32_t timeoutSeconds, const std::atomic<bool>* cancelled);

    Result Open(const ParsedUrl& url, std::int32_t port, Channel& channel) const;

private:
    Result Secure(int fd, const std::string& host, Channel& channel) const;

    std::int32_t timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
};

}  // namespace transfer
