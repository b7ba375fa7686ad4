// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstddef>
#include <string>

#include "platform/sys/Socket.h"

namespace transfer {

// Asks an HTTP proxy, over a connected socket, for a tunnel to an origin ("CONNECT
// HOST:PORT") and reads the proxy's answer header, and nothing after it: once the tunnel
// is open, the socket carries the origin's bytes. Waits keep the connection's time limit
// and its cancel flag.
class ProxyTunnel {
public:
    enum class Result { Open, Failed, Refused };

    // Longest answer header read from the proxy.
    static constexpr std::size_t kHeaderLimit = 16 * 1024;

    ProxyTunnel(sys::Socket& socket, int timeoutSeconds, const std::atomic<bool>* cancelled);

    // Asks for a tunnel to `authority` ("HOST:PORT"), sending `authorization` as the
    // Proxy-Authorization header unless it is empty. Refused when the proxy answered with
    // anything but 2xx: its status code and status line are then the thread's last socket
    // error; Failed for any other failure, with its reason recorded the same way.
    Result Open(const std::string& authority, const std::string& authorization);

    // The first line of an HTTP answer header, without its line end.
    static std::string StatusLine(const std::string& header);

private:
    bool ReadHeader(std::string& header);

    sys::Socket& socket_;
    int timeoutSeconds_;
    const std::atomic<bool>* cancelled_;
};

}  // namespace transfer
