// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace transfer {

// Which URL schemes an item's protocol speaks: HTTP items take http:// and https://, FTP
// items ftp://, and a URL without a scheme is taken as the item's own protocol.
class UrlScheme {
public:
    enum class Fit { Speaks, Unknown, OtherProtocol };

    static Fit Check(std::int32_t protocol, const std::string& scheme);
    // The refusal of a scheme the client cannot speak, as an item's error shows it.
    static std::string Refusal(const std::string& scheme);
};

}  // namespace transfer
