// SPDX-License-Identifier: MIT
#include "transfer/ProxyServer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/sys/TrimmedText.h"
#include "transfer/ParsedUrl.h"

namespace transfer {
namespace {

std::string Base64(const std::string& bytes) {
    std::vector<unsigned char> encoded(4 * ((bytes.size() + 2) / 3) + 1);
    int length =
        EVP_EncodeBlock(encoded.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(encoded.data()),
                       static_cast<std::size_t>(length));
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
