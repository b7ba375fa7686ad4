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
    auto at = rest.rfind('@', slash);
    parsed.UserInfo = at == std::string::npos ? "" : rest.substr(0, at);
    parsed.Host = rest.substr(at == std::string::npos ? 0 : at + 1, slash - (at + 1));
    parsed.Path = rest.substr(slash);
    return true;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string PercentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t at = 0; at < text.size(); ++at) {
        int high = at + 2 < text.size() && text[at] == '%' ? HexDigit(text[at + 1]) : -1;
        int low = high >= 0 ? HexDigit(text[at + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high * 16 + low));
            at += 2;
        } else {
            decoded.push_back(text[at]);
        }
    }
    return decoded;
}

}  // namespace

void ParsedUrl::SplitUserInfo(const std::string& userInfo, std::string& user,
                              std::string& password) {
    auto colon = userInfo.find(':');
    user = PercentDecoded(userInfo.substr(0, colon));
    password = colon == std::string::npos ? "" : PercentDecoded(userInfo.substr(colon + 1));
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
    bool bracketed = name.size() >= 2 && name.front() == '[' && name.back() == ']';
    std::string inner = bracketed ? name.substr(1, name.size() - 2) : name;
    // Any other bracket ("[::1", "[::1]x") makes the text name no host rather than one
    // called so.
    return inner.find_first_of("[]") == std::string::npos ? inner : std::string();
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
