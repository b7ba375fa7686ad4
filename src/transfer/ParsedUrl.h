// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace transfer {

// A URL taken apart the way the clients use it: "SCHEME://USERINFO@HOST/PATH", where
// "USERINFO@" may be left out and HOST is a name or address, an IPv6 address in brackets
// ("[::1]"), optionally followed by ":PORT".
class ParsedUrl {
public:
    static constexpr std::int32_t kHttpPort = 80;
    static constexpr std::int32_t kHttpsPort = 443;

    // Splits at the first "://" (a URL without one has no scheme), at the first "/" after
    // it and, before that "/", at the last "@" (RFC 3986: the user information ends at the
    // last "@" of the authority); false when no "/" follows the host.
    [[nodiscard]] static bool Parse(const std::string& url, ParsedUrl& parsed);
    // "USER:PASSWORD" (the password and its colon may be left out) split at the first
    // colon, each part percent-decoded; a "%" not followed by two hex digits stays.
    static void SplitUserInfo(const std::string& userInfo, std::string& user,
                              std::string& password);

    // "NAME:PORT", an IPv6 address in brackets, as a request names a host and its port.
    static std::string Authority(const std::string& name, std::int32_t port);

    // The host to look up or connect to, without brackets and port; empty when a bracket
    // stands anywhere but around the whole host ("[::1", "[::1]x").
    std::string Name() const;
    // The port the host text names (its leading digits, 0 when none), or `defaultPort`
    // when it names none; past the port range stays past it rather than wrapping around.
    std::int32_t PortOr(std::int32_t defaultPort) const;
    bool Secure() const { return Scheme == "https"; }

    // Lower case; empty when the URL names none.
    std::string Scheme;
    // As written in the URL, brackets and port included, the user information not.
    std::string Host;
    // The text before the host's "@", as written; empty when the URL has none.
    std::string UserInfo;
    // From the first "/" after the host to the end, unchanged.
    std::string Path;

private:
    // Where the port text starts in Host (after its colon), npos when it names none.
    std::size_t PortStart() const;
};

}  // namespace transfer
