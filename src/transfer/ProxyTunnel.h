// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

#include "transfer/LayeredConnection.h"

namespace transfer {

// A tunnel through an HTTP proxy to an origin, over the connection to the proxy: asks for
// it ("CONNECT HOST:PORT") and reads the proxy's answer header, and nothing after it. Once
// the tunnel is open, the connection carries the origin's bytes as they are. Waits keep the
// connection's time limit and its cancel flag.
class ProxyTunnel : public LayeredConnection {
public:
    enum class Result { Open, Failed, Refused };

    // Longest answer header read from the proxy.
    static constexpr std::size_t kHeaderLimit = 16 * 1024;

    ProxyTunnel(std::unique_ptr<Connection> lower, int timeoutSeconds,
                const std::atomic<bool>* cancelled);

    // Asks for a tunnel to `authority` ("HOST:PORT"), sending `authorization` as the
    // Proxy-Authorization header unless it is empty. Refused when the proxy answered with
    // anything but 2xx: `error` then holds its status code and status line; Failed for any
    // other failure, with its reason in `error`.
    [[nodiscard]] Result Open(const std::string& authority, const std::string& authorization,
                              sys::SocketError& error);

    // The first line of an HTTP answer header, without its line end.
    static std::string StatusLine(const std::string& header);

private:
    bool ReadHeader(std::string& header, sys::SocketError& error);

    int timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
};

}  // namespace transfer
