// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace transfer {

// An HTTP proxy as a proxy setting names it: "http://USER:PASSWORD@HOST:PORT/", where the
// scheme, the credentials (percent-encoded), the port (80 when none) and the slash may be
// left out and HOST may be an IPv6 address in brackets. A value naming no host, a port out
// of range or a proxy of another kind ("socks5://") gives a proxy that is not usable:
// requests that would go through it fail rather than go around it.
class ProxyServer {
public:
    static constexpr std::int32_t kDefaultPort = 80;

    // `variable` is the setting's name, for the error of an unusable value.
    static ProxyServer FromSetting(const std::string& variable, const std::string& value);

    bool Usable() const { return usable_; }
    const std::string& Variable() const { return variable_; }
    // The host to connect to, without brackets.
    const std::string& Name() const { return name_; }
    std::int32_t Port() const { return port_; }
    // "HOST:PORT", an IPv6 address in brackets: how errors name the proxy, never with the
    // credentials.
    std::string Address() const;
    // The value of a Proxy-Authorization header, "Basic " and the base64 of
    // "USER:PASSWORD"; empty when the setting carries no credentials.
    const std::string& Authorization() const { return authorization_; }

private:
    // Reads the part after the scheme; false when it names no usable host and port.
    bool ReadAuthority(const std::string& authority);

    std::string variable_;
    bool usable_ = false;
    std::string name_;
    std::int32_t port_ = kDefaultPort;
    std::string authorization_;
};

}  // namespace transfer
