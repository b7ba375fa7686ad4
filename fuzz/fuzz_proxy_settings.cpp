// SPDX-License-Identifier: MIT
// The readers of the proxy settings, fed with whatever an environment might hold: the
// input up to its first line feed is the value of http_proxy and https_proxy, the rest
// that of no_proxy; each kind of URL then asks for its proxy.
#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/ProxySettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\n');
    const std::string proxy = input.substr(0, split);
    const std::string direct = split == std::string::npos ? "" : input.substr(split + 1);
    auto settings = transfer::ProxySettings::Read([&](const char* name) {
        return std::string(name) == "no_proxy" ? direct.c_str() : proxy.c_str();
    });
    for (const char* url : {"http://www.example.com/f", "https://[::1]:8443/f", "10.0.0.1/f"}) {
        transfer::ParsedUrl parsed;
        if (transfer::ParsedUrl::Parse(url, parsed)) {
            const transfer::ProxyServer* server = settings.For(parsed);
            if (server != nullptr && server->Usable()) {
                static_cast<void>(server->Address());
            }
        }
    }
    return 0;
}
