// SPDX-License-Identifier: MIT
// The URI reference splitter and resolver, fed with whatever a Location header might
// hold: splitting and joining again gives the text back, and resolving against a base,
// or against the reference itself, ends. The clients' URL splitter takes the same text:
// its host never keeps the user information, and a host it names carries no bracket.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "transfer/ParsedUrl.h"
#include "transfer/UriReference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const transfer::UriReference reference = transfer::UriReference::Split(text);
    if (reference.Text() != text) {
        std::abort();
    }
    static const transfer::UriReference base =
        transfer::UriReference::Split("https://host:8443/a/b/c;p?q#f");
    static_cast<void>(reference.ResolvedAgainst(base).Text());
    static_cast<void>(reference.ResolvedAgainst(reference).Text());
    transfer::ParsedUrl url;
    if (transfer::ParsedUrl::Parse(text, url)) {
        const std::string name = url.Name();
        if (url.Host.find('@') != std::string::npos ||
            name.find_first_of("[]") != std::string::npos) {
            std::abort();
        }
        static_cast<void>(url.PortOr(80));
        std::string user;
        std::string password;
        transfer::ParsedUrl::SplitUserInfo(url.UserInfo, user, password);
    }
    return 0;
}
