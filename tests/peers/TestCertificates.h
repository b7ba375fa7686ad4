// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "support/TempDir.h"

// A throw-away certificate authority and server certificates made with the openssl
// command: certificates for "localhost", 127.0.0.1 and ::1 issued by the authority, one for
// another host name, a self-signed one and an expired one. A failing command is reported
// as a test failure.
class TestCertificates {
public:
    enum class Kind { Good, WrongName, SelfSigned, Expired };

    struct Files {
        std::string certificate;
        std::string key;
    };

    TestCertificates();

    // The authority's certificate, for SSL_CERT_FILE.
    std::string AuthorityFile() const { return folder_.File("ca.pem"); }
    Files Make(Kind kind);

private:
    void Run(const std::vector<std::string>& arguments) const;
    // A new key and a signing request for `name`, signed by the authority.
    Files Issue(const std::string& stem, const std::string& name, const std::string& startDate,
                const std::string& endDate);

    TempDir folder_;
};
