// SPDX-License-Identifier: MIT
#include "peers/TestCertificates.h"

#include <gtest/gtest.h>

#include "support/Process.h"

namespace {

constexpr const char* kOpenssl = "/usr/bin/openssl";
const std::vector<std::string> kNewKey = {"-newkey", "ec", "-pkeyopt",
                                          "ec_paramgen_curve:prime256v1", "-nodes"};

// A validity that covers any day a test runs on, and one long past.
constexpr const char* kLongAgo = "20000101000000Z";
constexpr const char* kFarAhead = "20991231000000Z";
constexpr const char* kShortlyAfter = "20000102000000Z";

}  // namespace

TestCertificates::TestCertificates() {
    const std::string dir = folder_.Path();
    TempDir::WriteFile(folder_.File("index.txt"), "");
    TempDir::WriteFile(folder_.File("serial"), "1000\n");
    TempDir::WriteFile(folder_.File("ca.cnf"),
                       "[ca]\ndefault_ca = test\n[test]\ndir = " + dir + "\ndatabase = " + dir +
                           "/index.txt\nnew_certs_dir = " + dir + "\nserial = " + dir +
                           "/serial\ndefault_md = sha256\npolicy = any\nunique_subject = no\n"
                           "[any]\ncommonName = supplied\n");
    std::vector<std::string> authority = {"req", "-x509"};
    authority.insert(authority.end(), kNewKey.begin(), kNewKey.end());
    authority.insert(authority.end(), {"-keyout", folder_.File("ca.key"), "-out", AuthorityFile(),
                                       "-days", "2", "-subj", "/CN=Verlo Test Authority"});
    Run(authority);
}

TestCertificates::Files TestCertificates::Make(Kind kind) {
    switch (kind) {
        case Kind::Good:
            return Issue("good", "localhost", kLongAgo, kFarAhead);
        case Kind::WrongName:
            return Issue("other", "other.invalid", kLongAgo, kFarAhead);
        case Kind::Expired:
            return Issue("expired", "localhost", kLongAgo, kShortlyAfter);
        case Kind::SelfSigned:
            break;
    }
    Files files{folder_.File("self.pem"), folder_.File("self.key")};
    std::vector<std::string> self = {"req", "-x509"};
    self.insert(self.end(), kNewKey.begin(), kNewKey.end());
    self.insert(self.end(),
                {"-keyout", files.key, "-out", files.certificate, "-days", "2", "-subj",
                 "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1,IP:::1"});
    Run(self);
    return files;
}

TestCertificates::Files TestCertificates::Issue(const std::string& stem, const std::string& name,
                                                const std::string& startDate,
                                                const std::string& endDate) {
    Files files{folder_.File(stem + ".pem"), folder_.File(stem + ".key")};
    std::string request = folder_.File(stem + ".csr");
    std::string extensions = folder_.File(stem + ".ext");
    std::string addresses = name == "localhost" ? ",IP:127.0.0.1,IP:::1" : "";
    TempDir::WriteFile(extensions, "[server]\nbasicConstraints = CA:FALSE\nsubjectAltName = DNS:" +
                                       name + addresses + "\n");
    std::vector<std::string> newRequest = {"req", "-new"};
    newRequest.insert(newRequest.end(), kNewKey.begin(), kNewKey.end());
    newRequest.insert(newRequest.end(),
                      {"-keyout", files.key, "-out", request, "-subj", "/CN=" + name});
    Run(newRequest);
    Run({"ca",
         "-batch",
         "-notext",
         "-config",
         folder_.File("ca.cnf"),
         "-cert",
         AuthorityFile(),
         "-keyfile",
         folder_.File("ca.key"),
         "-in",
         request,
         "-out",
         files.certificate,
         "-startdate",
         startDate,
         "-enddate",
         endDate,
         "-extfile",
         extensions,
         "-extensions",
         "server"});
    return files;
}

void TestCertificates::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {kOpenssl};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ProcessResult result = RunProcess(argv);
    if (result.status != 0) {
        ADD_FAILURE() << "openssl " << arguments.front() << " failed: " << result.err;
    }
}
