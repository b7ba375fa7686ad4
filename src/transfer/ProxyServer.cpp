// SPDX-License-Identifier: MIT
#include "transfer/ProxyServer.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "platform/sys/TrimmedText.h"
#include "transfer/ParsedUrl.h"

namespace transfer {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%XX" sequences made into their bytes; a "%" not followed by two hex digits stays.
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
        std::string credentials = authority.substr(0, at);
        auto colon = credentials.find(':');
        std::string user = PercentDecoded(credentials.substr(0, colon));
        std::string password =
            colon == std::string::npos ? "" : PercentDecoded(credentials.substr(colon + 1));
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
