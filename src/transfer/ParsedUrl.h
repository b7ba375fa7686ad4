// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace transfer {

// A URL taken apart the way the clients use it: "SCHEME://HOST/PATH", where HOST is a name
// or address, an IPv6 address in brackets ("[::1]"), optionally followed by ":PORT".
class ParsedUrl {
public:
    static constexpr std::int32_t kHttpPort = 80;
    static constexpr std::int32_t kHttpsPort = 443;

    // Splits at the first "://" (a URL without one has no scheme) and at the first "/"
    // after it; false when no "/" follows the host.
    [[nodiscard]] static bool Parse(const std::string& url, ParsedUrl& parsed);

    // "NAME:PORT", an IPv6 address in brackets, as a request names a host and its port.
    static std::string Authority(const std::string& name, std::int32_t port);

    // The host to look up or connect to, without brackets and port.
    std::string Name() const;
    // The port the host text names (its leading digits, 0 when none), or `defaultPort`
    // when it names none; past the port range stays past it rather than wrapping around.
    std::int32_t PortOr(std::int32_t defaultPort) const;
    bool Secure() const { return Scheme == "https"; }

    // Lower case; empty when the URL names none.
    std::string Scheme;
    // As written in the URL, brackets and port included.
    std::string Host;
    // From the first "/" after the host to the end, unchanged.
    std::string Path;

private:
    // Where the port text starts in Host (after its colon), npos when it names none.
    std::size_t PortStart() const;
};

}  // namespace transfer
