// SPDX-License-Identifier: MIT
#include "transfer/ProxySettings.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace transfer {
namespace {

// The first of the variables that is set and not empty, nullptr when none is.
const char* FirstSet(const ProxySettings::Lookup& lookup,
                     std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const char* value = lookup(name);
        if (value != nullptr && *value != '\0') {
            return name;
        }
    }
    return nullptr;
}

// Hands FromSetting the name of the variable that won as well as its value, so a later error, such
// as the one in TransferClient::ConnectHost, can say which setting to correct.
std::optional<ProxyServer> ReadProxy(const ProxySettings::Lookup& lookup,
                                     std::initializer_list<const char*> names) {
    const char* name = FirstSet(lookup, names);
    if (name == nullptr) {
        return std::nullopt;
    }
    return ProxyServer::FromSetting(name, lookup(name));
}

}  // namespace

ProxySettings ProxySettings::Read(const Lookup& lookup) {
    ProxySettings settings;
    settings.http_ = ReadProxy(lookup, {"http_proxy"});
    settings.https_ = ReadProxy(lookup, {"https_proxy", "HTTPS_PROXY"});
    const char* direct = FirstSet(lookup, {"no_proxy", "NO_PROXY"});
    settings.direct_ = NoProxyList::Parse(direct != nullptr ? lookup(direct) : "");
    return settings;
}

const ProxySettings& ProxySettings::OfProcess() {
    // The static is initialised once, even when several threads call first; changes made to the
    // environment afterwards are not seen.
    static const ProxySettings settings = Read([](const char* name) { return std::getenv(name); });
    return settings;
}

const ProxyServer* ProxySettings::For(const ParsedUrl& url) const {
    const auto& proxy = url.Secure() ? https_ : http_;
    auto port = url.PortOr(url.Secure() ? ParsedUrl::kHttpsPort : ParsedUrl::kHttpPort);
    if (!proxy || direct_.Covers(url.Name(), port)) {
        return nullptr;
    }
    return &*proxy;
}

}  // namespace transfer
