// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>

#include "transfer/NoProxyList.h"
#include "transfer/ParsedUrl.h"
#include "transfer/ProxyServer.h"

namespace transfer {

// Which proxy HTTP requests go through, from the usual environment variables: http_proxy
// for http:// URLs, https_proxy (or HTTPS_PROXY) for https:// URLs, and no_proxy (or
// NO_PROXY) for the hosts reached directly; the lower-case form wins, and an empty value
// counts as unset. HTTP_PROXY is never read: a CGI program finds a request's "Proxy:"
// header there. FTP does not go through these proxies.
class ProxySettings {
public:
    // Gives a variable's value, or nullptr when it is not set (as getenv does).
    using Lookup = std::function<const char*(const char*)>;

    static ProxySettings Read(const Lookup& lookup);
    // The settings of this process's environment, read on the first call.
    static const ProxySettings& OfProcess();

    // The proxy an HTTP request for `url` goes through, nullptr when it goes directly.
    const ProxyServer* For(const ParsedUrl& url) const;

private:
    std::optional<ProxyServer> http_;
    std::optional<ProxyServer> https_;
    NoProxyList direct_;
};

}  // namespace transfer
