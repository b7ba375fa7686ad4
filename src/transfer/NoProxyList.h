// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace transfer {

// The hosts that are reached without a proxy, as a no_proxy setting lists them: entries
// separated by commas, each a host name, a domain (".example.com" and "example.com" both
// cover every name under it), an IPv4 or IPv6 address (an IPv6 address with a port in
// brackets), or "*" for every host; a ":PORT" limits an entry to that port. Names are
// compared without regard to case.
class NoProxyList {
public:
    static NoProxyList Parse(const std::string& text);

    // Whether a request to `host` (a name or a numeric address, without brackets) at `port`
    // goes without the proxy.
    bool Covers(const std::string& host, std::int32_t port) const;

private:
    struct Entry {
        std::string host;
        // 0: every port.
        std::int32_t port = 0;
    };

    static bool ReadEntry(const std::string& text, Entry& entry);
    static bool HostMatches(const std::string& pattern, const std::string& host);

    bool everyHost_ = false;
    std::vector<Entry> entries_;
};

}  // namespace transfer
