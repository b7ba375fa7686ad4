// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace transfer {

// Where a TLS client finds the system's trusted authorities besides OpenSSL's own default
// places. An OpenSSL built into the program looks only in the OPENSSLDIR it was built with
// (Debian's /usr/lib/ssl); a distribution that keeps its authorities elsewhere (Fedora,
// openSUSE, Arch) leaves that place empty, and then a well-known bundle file is used too.
class TrustStore {
public:
    // Gives a variable's value, or nullptr when it is not set (as getenv does).
    using Lookup = std::function<const char*(const char*)>;
    // Whether a path holds a certificate: a file that is not empty, or a folder with an entry.
    using Probe = std::function<bool(const std::string&)>;

    // The bundle files of the common distributions, in the order they are tried.
    static const std::vector<std::string>& KnownBundles();

    // The bundle file to load besides OpenSSL's default file and folder, or "" for none:
    // none when SSL_CERT_FILE or SSL_CERT_DIR is set (the user's choice stands) or when the
    // default file or folder holds a certificate; else the first known bundle that holds one.
    static std::string ExtraBundle(const Lookup& lookup, const std::string& defaultFile,
                                   const std::string& defaultFolder, const Probe& holds);
    // The same for this process's environment, the linked OpenSSL's default places and the
    // file system.
    static std::string ExtraBundle();
};

}  // namespace transfer
