// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "DownloadFixture.h"
#include "peers/NginxServer.h"
#include "peers/TestCertificates.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

// Downloads where the one trusted authority is a throw-away one whose certificates the
// HTTPS nginx servers of the test use.
class HttpsFixture : public DownloadFixture {
protected:
    // Where an HTTPS nginx listens with a certificate of `kind`.
    NginxListen Tls(TestCertificates::Kind kind) {
        TestCertificates::Files files = certificates.Make(kind);
        return {"127.0.0.1", files.certificate, files.key};
    }

    TestCertificates certificates;
    TempDir noCertificates;
    ScopedEnvironment trustFile{"SSL_CERT_FILE", certificates.AuthorityFile().c_str()};
    ScopedEnvironment trustFolder{"SSL_CERT_DIR", noCertificates.Path().c_str()};
};
