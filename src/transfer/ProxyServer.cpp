// SPDX-License-Identifier: MIT
#include "transfer/ProxyServer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/sys/TrimmedText.h"
#include "transfer/ParsedUrl.h"

namespace transfer {
namespace {

// Base64 (RFC 4648) with "=" padding.
std::string Base64(const std::string& bytes) {
    constexpr const char* kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            auto byte = i < count ? static_cast<unsigned char>(bytes[at + i]) : 0u;
            group = group << 8 | byte;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            encoded.push_back(i <= count ? kDigits[group >> (18 - 6 * i) & 0x3f] : '=');
        }
    }
    return encoded;
}

}  // namespace

ProxyServer ProxyServer::FromSetting(const std::string& variable, const std::string& value) {
    ProxyServer proxy;
    proxy.variable_ = variable;
    std::string text = sys::Trimmed(value);
    auto separator = text.find("://");
    std::string scheme = separator == std::string::npos ? "http" : text.substr(0, separator);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string rest = separator == std::string::npos ? text : text.substr(separator + 3);
    proxy.usable_ = scheme == "http" && proxy.ReadAuthority(rest.substr(0, rest.find('/')));
    return proxy;
}

bool ProxyServer::ReadAuthority(const std::string& authority) {
    auto at = authority.rfind('@');
    if (at != std::string::npos) {
        std::string user;
        std::string password;
        ParsedUrl::SplitUserInfo(authority.substr(0, at), user, password);
        authorization_ = "Basic " + Base64(user + ":" + password);
    }
    ParsedUrl host;
    host.Host = at == std::string::npos ? authority : authority.substr(at + 1);
    name_ = host.Name();
    port_ = host.PortOr(kDefaultPort);
    return !name_.empty() && port_ > 0 && port_ <= 65535;
}

std::string ProxyServer::Address() const {
    return ParsedUrl::Authority(name_, port_);
}

}  // namespace transfer
