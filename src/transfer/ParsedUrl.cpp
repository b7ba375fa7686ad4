// SPDX-License-Identifier: MIT
#include "transfer/ParsedUrl.h"

#include <algorithm>
#include <cctype>

namespace transfer {

bool ParsedUrl::Parse(const std::string& url, ParsedUrl& parsed) {
    auto separator = url.find("://");
    std::string rest = separator == std::string::npos ? url : url.substr(separator + 3);
    parsed.Scheme = separator == std::string::npos ? "" : url.substr(0, separator);
    std::transform(parsed.Scheme.begin(), parsed.Scheme.end(), parsed.Scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto slash = rest.find('/');
    if (slash == std::string::npos) {
        parsed.Host.clear();
        parsed.Path.clear();
        return false;
    }
    parsed.Host = rest.substr(0, slash);
    parsed.Path = rest.substr(slash);
    return true;
}

std::size_t ParsedUrl::PortStart() const {
    std::size_t from = 0;
    if (!Host.empty() && Host.front() == '[') {
        from = Host.find(']');
        if (from == std::string::npos) {
            return std::string::npos;
        }
    }
    auto colon = Host.find(':', from);
    return colon == std::string::npos ? colon : colon + 1;
}

std::string ParsedUrl::Authority(const std::string& name, std::int32_t port) {
    bool ipv6 = name.find(':') != std::string::npos;
    return (ipv6 ? "[" + name + "]" : name) + ":" + std::to_string(port);
}

std::string ParsedUrl::Name() const {
    auto port = PortStart();
    std::string name = port == std::string::npos ? Host : Host.substr(0, port - 1);
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
        return name.substr(1, name.size() - 2);
    }
    return name;
}

std::int32_t ParsedUrl::PortOr(std::int32_t defaultPort) const {
    auto start = PortStart();
    if (start == std::string::npos) {
        return defaultPort;
    }
    std::int32_t port = 0;
    for (auto at = start; at < Host.size() && std::isdigit(static_cast<unsigned char>(Host[at]));
         ++at) {
        port = port * 10 + (Host[at] - '0');
        if (port > 65535) {
            return 65536;
        }
    }
    return port;
}

}  // namespace transfer
