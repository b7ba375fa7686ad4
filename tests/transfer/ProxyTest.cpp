// SPDX-License-Identifier: MIT
// Downloads through a real tinyproxy: http:// forwarded and https:// tunnelled to nginx,
// with and without credentials; what the client sends a proxy; refusals and unreachable
// proxies, named by host and port and never with the credentials; no_proxy going around.
#include <gtest/gtest.h>

#include <map>

#include "DownloadFixture.h"
#include "peers/FreePort.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedServer.h"
#include "peers/TestCertificates.h"
#include "peers/TinyProxy.h"
#include "support/ScopedEnvironment.h"
#include "transfer/ProxySettings.h"

namespace {

constexpr const char* kUser = "anna";
constexpr const char* kPassword = "s3cret";

const std::string kData = [] {
    std::string data;
    for (int i = 0; i < 30000; ++i) {
        data.push_back(static_cast<char>(i * 11 % 241));
    }
    return data;
}();

transfer::ProxySettings Settings(const std::map<std::string, std::string>& environment) {
    return transfer::ProxySettings::Read([environment](const char* name) {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
}

// One nginx serving kData as f.bin over HTTP, and one over HTTPS with a certificate of a
// throw-away authority the client trusts.
class ProxyTest : public DownloadFixture {
protected:
    ProxyTest() {
        plain.Serve("f.bin", kData);
        tls.Serve("f.bin", kData);
    }

    static NginxListen Tls(TestCertificates& certificates) {
        TestCertificates::Files files = certificates.Make(TestCertificates::Kind::Good);
        return {"127.0.0.1", files.certificate, files.key};
    }

    // The URL of f.bin over the scheme, at a host name the certificate names.
    std::string Url(bool secure) const {
        return secure ? tls.Url("f.bin", "localhost:" + std::to_string(tls.Port()))
                      : plain.Url("f.bin");
    }

    // Downloads `url` with a client of its own through `proxies` into a fresh final file.
    void Download(Observed<transfer::HttpClient>& client, const transfer::ProxySettings& proxies,
                  const std::string& url) {
        client.Proxies = proxies;
        item.Url = url;
        item.BuildPaths();
        ::unlink(item.FinalPath().c_str());
        client.Download(item.Url, item.FinalPath(), item.TempPath(), 0, "", "", "I", &item);
    }

    TestCertificates certificates;
    TempDir noCertificates;
    ScopedEnvironment trustFile{"SSL_CERT_FILE", certificates.AuthorityFile().c_str()};
    ScopedEnvironment trustFolder{"SSL_CERT_DIR", noCertificates.Path().c_str()};
    NginxServer plain;
    NginxServer tls{Tls(certificates)};
};

struct ThroughCase {
    bool secure;
    bool credentials;
};

TEST_F(ProxyTest, DownloadsThroughTinyproxyForwardedOrTunnelled) {
    for (const ThroughCase c : {ThroughCase{false, false}, ThroughCase{false, true},
                                ThroughCase{true, false}, ThroughCase{true, true}}) {
        SCOPED_TRACE(std::string(c.secure ? "https" : "http") +
                     (c.credentials ? " with credentials" : ""));
        TinyProxy proxy({tls.Port(), c.credentials ? kUser : "", kPassword});
        std::string setting = c.credentials ? proxy.Setting(kUser, kPassword) : proxy.Setting();
        Observed<transfer::HttpClient> client;

        Download(client, Settings({{"http_proxy", setting}, {"https_proxy", setting}}),
                 Url(c.secure));

        EXPECT_TRUE(client.Completed()) << client.Error().Readable();
        EXPECT_TRUE(FinalFile() == kData);
        std::string expected = c.secure
                                   ? "CONNECT localhost:" + std::to_string(tls.Port()) + " HTTP/1.1"
                                   : "GET " + plain.Url("f.bin") + " HTTP/1.0";
        // The size query and the download, each on a connection of its own.
        EXPECT_EQ(proxy.Requests(), std::vector<std::string>(2, expected));
    }
}

TEST_F(ProxyTest, NoProxyMatchGoesDirect) {
    TinyProxy proxy({tls.Port(), "", ""});
    for (bool secure : {false, true}) {
        Observed<transfer::HttpClient> client;

        Download(client,
                 Settings({{"http_proxy", proxy.Setting()},
                           {"https_proxy", proxy.Setting()},
                           {"no_proxy", "example.com, 127.0.0.1, .localhost"}}),
                 Url(secure));

        EXPECT_TRUE(client.Completed()) << client.Error().Readable();
        EXPECT_TRUE(FinalFile() == kData);
    }
    EXPECT_TRUE(proxy.Requests().empty());
}

struct RefusalCase {
    const char* name;
    bool secure;
    TinyProxyRules rules;
    const char* password;
    const char* statusLine;
};

TEST_F(ProxyTest, RefusalSaysWhyAndStopsWithoutTheCredentials) {
    const RefusalCase cases[] = {
        {"no credentials, forwarded",
         false,
         {0, kUser, kPassword},
         "",
         "HTTP/1.0 407 Proxy Authentication Required"},
        {"no credentials, tunnelled",
         true,
         {tls.Port(), kUser, kPassword},
         "",
         "HTTP/1.0 407 Proxy Authentication Required"},
        // tinyproxy answers wrong credentials with 401, not 407.
        {"wrong password, tunnelled",
         true,
         {tls.Port(), kUser, kPassword},
         "wrong-pass",
         "HTTP/1.0 401 Unauthorized"},
        {"no tunnel allowed",
         true,
         {0, kUser, kPassword},
         kPassword,
         "HTTP/1.1 403 Access violation"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        TinyProxy proxy(c.rules);
        std::string setting =
            *c.password == '\0' ? proxy.Setting() : proxy.Setting(kUser, c.password);
        Observed<transfer::HttpClient> client;

        Download(client, Settings({{"http_proxy", setting}, {"https_proxy", setting}}),
                 Url(c.secure));

        const transfer::TransferError& refusal = client.attemptErrors.at(0);
        EXPECT_EQ(refusal.Message, "The proxy refused the request.");
        EXPECT_EQ(refusal.SystemText, c.statusLine);
        EXPECT_EQ(refusal.Target, "proxy 127.0.0.1:" + std::to_string(proxy.Port()));
        EXPECT_EQ(client.attemptErrors.size(), 1u) << "the proxy would refuse again";
        EXPECT_FALSE(client.Completed());
        EXPECT_FALSE(Exists(item.FinalPath()));
        std::string composed;
        client.Error().Compose(composed);
        for (const std::string& text : {client.Error().Readable(), composed}) {
            EXPECT_EQ(text.find(kPassword), std::string::npos) << text;
        }
    }
}

// A proxy that cannot reach the origin (5xx) may reach it later: the item is tried again.
TEST_F(ProxyTest, ProxyThatCannotReachTheOriginIsTriedAgain) {
    const int closed = FreeLoopbackPort();
    TinyProxy proxy({closed, "", ""});
    Observed<transfer::HttpClient> client;

    Download(client, Settings({{"https_proxy", proxy.Setting()}}),
             "https://localhost:" + std::to_string(closed) + "/f.bin");

    ASSERT_EQ(client.attemptErrors.size(), std::size_t{transfer::TransferClient::kMaxRetries});
    EXPECT_EQ(client.attemptErrors.back().Readable(),
              "Error 500: The proxy refused the request. (HTTP/1.1 500 Unable to connect; proxy "
              "127.0.0.1:" +
                  std::to_string(proxy.Port()) + ")");
}

// A forwarding proxy's 401 looks like the origin's own (tinyproxy sends WWW-Authenticate),
// so it is reported as the server's answer, and tried again.
TEST_F(ProxyTest, WrongPasswordForAForwardingTinyproxyIsAnHttpError) {
    TinyProxy proxy({0, kUser, kPassword});
    Observed<transfer::HttpClient> client;

    Download(client, Settings({{"http_proxy", proxy.Setting(kUser, "wrong-pass")}}), Url(false));

    EXPECT_EQ(client.attemptErrors.at(0).Readable(), "Error code in HTTP header. (HTTP 401)");
    EXPECT_FALSE(client.Completed());
}

// An unreachable proxy and a setting that names no HTTP proxy: the error names the proxy
// by host and port, or the variable, and never the credentials.
TEST_F(ProxyTest, ProxyThatCannotBeUsedIsNamedWithoutItsCredentials) {
    std::string closed = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
    struct Case {
        std::string setting;
        std::string readable;
    };
    const Case cases[] = {
        {"http://anna:s3cret@" + closed,
         "Error 111: Error while connecting to the socket. (Connection refused; proxy " + closed +
             ")"},
        {"socks5://anna:s3cret@" + closed,
         "The proxy setting https_proxy names no usable HTTP proxy."},
        // An unclosed bracket names no host. (It used to be looked up as "[::1".)
        {"http://[::1", "The proxy setting https_proxy names no usable HTTP proxy."},
    };
    for (const Case& c : cases) {
        transfer::HttpClient client;
        client.Proxies = Settings({{"https_proxy", c.setting}});
        std::int64_t size = 0;
        std::string type;

        EXPECT_EQ(client.QueryFileInfo(Url(true), "", "", size, type, "I"), -1);

        EXPECT_EQ(client.Error().Readable(), c.readable);
    }
}

// A proxy setting is outside text: an error quotes its host cut short and with control
// characters escaped. (A 100-KB value used to be repeated whole, escape codes included.)
TEST_F(ProxyTest, AnOverlongProxyHostIsCutAndEscapedInTheError) {
    const std::string host = "evil\x1b" + std::string(100000, 'a');
    transfer::HttpClient client;
    client.Proxies = Settings({{"https_proxy", "http://" + host + ":3128"}});
    std::int64_t size = 0;
    std::string type;

    EXPECT_EQ(client.QueryFileInfo(Url(true), "", "", size, type, "I"), -1);

    const std::string readable = client.Error().Readable();
    EXPECT_NE(readable.find("proxy evil\\x1b" + std::string(195, 'a') + "...)"), std::string::npos)
        << readable;
    EXPECT_LT(readable.size(), 500u);
}

struct RequestCase {
    const char* url;
    const char* setting;
    const char* request;
};

class ProxyRequestTest : public testing::TestWithParam<RequestCase> {};

// The bytes a proxy gets, from a scripted proxy that refuses every request: the whole URL
// and the credentials for a forwarded request, a CONNECT naming the origin for a tunnel.
TEST_P(ProxyRequestTest, SendsTheProxyItsRequest) {
    ScriptedServer proxy({ScriptedServer::Answer("HTTP/1.1 407 Who are you\r\n\r\n")});
    std::string setting = std::string(GetParam().setting) + std::to_string(proxy.Port());
    transfer::HttpClient client;
    client.Proxies = Settings({{"http_proxy", setting}, {"https_proxy", setting}});
    std::int64_t size = 0;
    std::string type;

    EXPECT_EQ(client.QueryFileInfo(GetParam().url, "", "", size, type, "I"), -1);

    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0], GetParam().request);
    EXPECT_EQ(client.Error().SystemText, "HTTP/1.1 407 Who are you");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, ProxyRequestTest,
    testing::Values(
        RequestCase{"http://origin.example:8080/dir/f.bin?x=1", "http://127.0.0.1:",
                    "GET http://origin.example:8080/dir/f.bin?x=1 HTTP/1.0\r\n"
                    "Host: origin.example:8080\r\nRange: bytes=0-\r\n"
                    "User-Agent: QxFetch/HTTP/1.0\r\nConnection: Close\r\n\r\n"},
        // "an@na:p:w" percent-encoded in the setting
        RequestCase{"http://origin.example/f.bin", "http://an%40na:p%3Aw@127.0.0.1:",
                    "GET http://origin.example/f.bin HTTP/1.0\r\nHost: origin.example\r\n"
                    "Proxy-Authorization: Basic YW5AbmE6cDp3\r\nRange: bytes=0-\r\n"
                    "User-Agent: QxFetch/HTTP/1.0\r\nConnection: Close\r\n\r\n"},
        RequestCase{"https://origin.example/f.bin", "http://anna:s3cret@127.0.0.1:",
                    "CONNECT origin.example:443 HTTP/1.1\r\nHost: origin.example:443\r\n"
                    "Proxy-Authorization: Basic YW5uYTpzM2NyZXQ=\r\n\r\n"},
        RequestCase{"https://[2001:db8::1]:8443/f.bin", "127.0.0.1:",
                    "CONNECT [2001:db8::1]:8443 HTTP/1.1\r\nHost: [2001:db8::1]:8443\r\n\r\n"}));

}  // namespace
