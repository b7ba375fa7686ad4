// SPDX-License-Identifier: MIT
#include "transfer/TrustStore.h"

#include <openssl/x509.h>

#include <cstdlib>
#include <filesystem>

namespace transfer {
namespace {

// Picks a CA bundle for systems where OpenSSL's default locations hold nothing; an empty result
// means no extra bundle. The probe here accepts a directory with at least one entry or a regular
// file that is not empty, without reading the contents. A path that cannot be examined counts as
// holding nothing, since file_size reports failure as a huge value and the error check follows it.
bool HoldsCertificate(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return std::filesystem::directory_iterator(path, error) !=
               std::filesystem::directory_iterator();
    }
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

}  // namespace

const std::vector<std::string>& TrustStore::KnownBundles() {
    static const std::vector<std::string> bundles = {
        "/etc/ssl/certs/ca-certificates.crt",                 // Debian, Ubuntu, Arch, Alpine
        "/etc/pki/tls/certs/ca-bundle.crt",                   // Fedora, RHEL, CentOS
        "/etc/ssl/ca-bundle.pem",                             // openSUSE
        "/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem",  // RHEL, CentOS
    };
    return bundles;
}

// A variable that is set, even to an empty value, rules out an extra bundle, so the user's choice
// stands.
std::string TrustStore::ExtraBundle(const Lookup& lookup, const std::string& defaultFile,
                                    const std::string& defaultFolder, const Probe& holds) {
    if (lookup(X509_get_default_cert_file_env()) != nullptr ||
        lookup(X509_get_default_cert_dir_env()) != nullptr || holds(defaultFile) ||
        holds(defaultFolder)) {
        return {};
    }
    // The list order is the preference: the first bundle that holds something wins.
    for (const std::string& bundle : KnownBundles()) {
        if (holds(bundle)) {
            return bundle;
        }
    }
    return {};
}

std::string TrustStore::ExtraBundle() {
    return ExtraBundle([](const char* name) { return std::getenv(name); },
                       X509_get_default_cert_file(), X509_get_default_cert_dir(), HoldsCertificate);
}

}  // namespace transfer
