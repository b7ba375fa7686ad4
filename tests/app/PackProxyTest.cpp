// SPDX-License-Identifier: MIT
// verlo-pack's size and fetch through a real tinyproxy, with the proxy settings read from
// the process's environment: an https:// URL tunnelled to nginx, the proxy's refusal, and
// HTTP_PROXY left alone. The proxy's password is never printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "peers/FreePort.h"
#include "peers/NginxServer.h"
#include "peers/TestCertificates.h"
#include "peers/TinyProxy.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

constexpr const char* kUser = "anna";
constexpr const char* kPassword = "s3cret";

class PackProxyTest : public testing::Test {
protected:
    PackProxyTest() { tls.Serve("f.bin", PatternedBody('p', 30000)); }

    static NginxListen Tls(TestCertificates& certificates) {
        TestCertificates::Files files = certificates.Make(TestCertificates::Kind::Good);
        return {"127.0.0.1", files.certificate, files.key};
    }

    std::string Url() const { return tls.Url("f.bin", "localhost:" + std::to_string(tls.Port())); }

    // Runs verlo-pack with the test authority trusted, no_proxy unset and `environment`.
    ProcessResult Pack(const std::vector<std::string>& arguments,
                       std::vector<std::string> environment) const {
        std::vector<std::string> argv = {VERLO_PACK};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        environment.push_back("SSL_CERT_FILE=" + certificates.AuthorityFile());
        environment.push_back("SSL_CERT_DIR=" + noCertificates.Path());
        environment.push_back("no_proxy=");
        environment.push_back("NO_PROXY=");
        return RunProcess(argv, environment);
    }

    TestCertificates certificates;
    TempDir noCertificates;
    NginxServer tls{Tls(certificates)};
    TinyProxy proxy{{tls.Port(), kUser, kPassword}};
};

TEST_F(PackProxyTest, SizeAndFetchTunnelThroughTheProxy) {
    TempDir folder;
    const std::string setting = "https_proxy=" + proxy.Setting(kUser, kPassword);

    ProcessResult size = Pack({"size", Url()}, {setting});
    ProcessResult fetch = Pack({"fetch", Url(), folder.Path()}, {setting});

    EXPECT_EQ(size.status, 0) << size.err;
    EXPECT_EQ(size.out, "size: 30000\ntype: application/octet-stream\n");
    EXPECT_EQ(fetch.status, 0) << fetch.err;
    EXPECT_TRUE(TempDir::ReadFile(folder.File("f.bin")) == PatternedBody('p', 30000));
    // The size, and the fetch's size query and download.
    EXPECT_EQ(proxy.Requests(),
              std::vector<std::string>(
                  3, "CONNECT localhost:" + std::to_string(tls.Port()) + " HTTP/1.1"));
}

TEST_F(PackProxyTest, RefusalNamesTheProxyButNotThePassword) {
    ProcessResult size = Pack({"size", Url()}, {"HTTPS_PROXY=" + proxy.Setting(kUser, "wrong")});

    EXPECT_EQ(size.status, 1);
    EXPECT_EQ(size.out, "");
    EXPECT_EQ(size.err,
              "verlo-pack: error: Error 401: The proxy refused the request. (HTTP/1.0 "
              "401 Unauthorized; proxy 127.0.0.1:" +
                  std::to_string(proxy.Port()) + ")\n");
}

// HTTP_PROXY may come from a request header in a CGI program: a proxy it names, here one
// that does not answer, is not used.
TEST_F(PackProxyTest, UpperCaseHttpProxyIsIgnored) {
    NginxServer plain;
    plain.Serve("f.bin", "abc");
    const std::string closed = "127.0.0.1:" + std::to_string(FreeLoopbackPort());

    ProcessResult ignored =
        Pack({"size", plain.Url("f.bin")}, {"HTTP_PROXY=http://" + closed, "http_proxy="});
    ProcessResult used =
        Pack({"size", plain.Url("f.bin")}, {"http_proxy=http://anna:s3cret@" + closed});

    EXPECT_EQ(ignored.status, 0) << ignored.err;
    EXPECT_EQ(ignored.out, "size: 3\ntype: application/octet-stream\n");
    EXPECT_EQ(used.status, 1);
    EXPECT_EQ(used.err,
              "verlo-pack: error: Error 111: Error while connecting to the socket. (Connection "
              "refused; proxy " +
                  closed + ")\n");
}

}  // namespace
