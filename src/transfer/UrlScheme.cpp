// SPDX-License-Identifier: MIT
#include "transfer/UrlScheme.h"

#include "transfer/MakeTransferClient.h"

namespace transfer {

// Sorts a scheme by exact, case-sensitive comparison with the lowercase names; a protocol other
// than kProtocolHttp counts as FTP, and Refusal words the message for a scheme.
UrlScheme::Fit UrlScheme::Check(std::int32_t protocol, const std::string& scheme) {
    const bool http = scheme == "http" || scheme == "https";
    const bool ftp = scheme == "ftp";
    if (scheme.empty() || (protocol == kProtocolHttp ? http : ftp)) {
        return Fit::Speaks;
    }
    return http || ftp ? Fit::OtherProtocol : Fit::Unknown;
}

std::string UrlScheme::Refusal(const std::string& scheme) {
    return "URL scheme not supported: " + scheme + "://";
}

}  // namespace transfer
