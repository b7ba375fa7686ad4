// SPDX-License-Identifier: MIT
// Which proxy a URL goes through for a given environment: the variables read and ignored,
// the forms of a proxy setting, and the hosts no_proxy sends around the proxy.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "transfer/ParsedUrl.h"
#include "transfer/ProxySettings.h"

namespace {

using Environment = std::map<std::string, std::string>;

struct RouteCase {
    const char* name;
    Environment environment;
    const char* url;
    // "HOST:PORT" of the proxy, "direct", or "unusable NAME" for a setting that cannot be used.
    const char* route;
};

std::string Route(const Environment& environment, const std::string& text) {
    auto settings = transfer::ProxySettings::Read([&environment](const char* name) {
        auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    });
    transfer::ParsedUrl url;
    EXPECT_TRUE(transfer::ParsedUrl::Parse(text, url)) << text;
    const transfer::ProxyServer* proxy = settings.For(url);
    if (proxy == nullptr) {
        return "direct";
    }
    return proxy->Usable() ? proxy->Address() : "unusable " + proxy->Variable();
}

class ProxyRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(ProxyRouteTest, PicksTheProxyOrGoesDirect) {
    EXPECT_EQ(Route(GetParam().environment, GetParam().url), GetParam().route);
}

const Environment kBoth = {{"http_proxy", "http://web:3128"}, {"https_proxy", "http://tls:3129"}};

Environment BothAnd(const char* noProxy) {
    Environment environment = kBoth;
    environment["no_proxy"] = noProxy;
    return environment;
}

INSTANTIATE_TEST_SUITE_P(
    Variables, ProxyRouteTest,
    testing::Values(
        RouteCase{"NothingSet", {}, "http://a.example/f", "direct"},
        RouteCase{"HttpForHttp", kBoth, "http://a.example/f", "web:3128"},
        RouteCase{"HttpsForHttps", kBoth, "https://a.example/f", "tls:3129"},
        RouteCase{"NoSchemeIsHttp", kBoth, "a.example/f", "web:3128"},
        RouteCase{"HttpProxyOnlyForHttp",
                  {{"http_proxy", "http://web:3128"}},
                  "https://a.example/f",
                  "direct"},
        RouteCase{"UpperHttpProxyIgnored",
                  {{"HTTP_PROXY", "http://cgi:3128"}},
                  "http://a.example/f",
                  "direct"},
        RouteCase{"UpperHttpsProxyRead",
                  {{"HTTPS_PROXY", "http://tls:3129"}},
                  "https://a.example/f",
                  "tls:3129"},
        RouteCase{"LowerCaseWins",
                  {{"https_proxy", "http://lower:1"}, {"HTTPS_PROXY", "http://upper:2"}},
                  "https://a.example/f",
                  "lower:1"},
        RouteCase{"EmptyIsUnset",
                  {{"https_proxy", ""}, {"HTTPS_PROXY", "http://upper:2"}},
                  "https://a.example/f",
                  "upper:2"},
        RouteCase{"WithoutScheme", {{"http_proxy", "web:8080"}}, "http://a/f", "web:8080"},
        RouteCase{"WithoutPort", {{"http_proxy", "http://web/"}}, "http://a/f", "web:80"},
        RouteCase{"Ipv6Proxy", {{"http_proxy", "http://[::1]:3128/"}}, "http://a/f", "[::1]:3128"},
        RouteCase{"CredentialsNotInAddress",
                  {{"http_proxy", "http://anna:s3cret@web:3128"}},
                  "http://a/f",
                  "web:3128"},
        RouteCase{"OtherKindOfProxy",
                  {{"https_proxy", "socks5://web:1080"}},
                  "https://a/f",
                  "unusable https_proxy"},
        RouteCase{"NoHost", {{"http_proxy", "http://:3128"}}, "http://a/f", "unusable http_proxy"},
        RouteCase{"PortOutOfRange",
                  {{"HTTPS_PROXY", "http://web:70000"}},
                  "https://a/f",
                  "unusable HTTPS_PROXY"}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NoProxy, ProxyRouteTest,
    testing::Values(
        RouteCase{"HostItself", BothAnd("example.com"), "http://example.com/f", "direct"},
        RouteCase{"SubDomain", BothAnd("example.com"), "https://www.example.com/f", "direct"},
        RouteCase{"NotAnotherName", BothAnd("example.com"), "http://myexample.com/f", "web:3128"},
        RouteCase{"DotDomain", BothAnd(".example.com"), "http://www.example.com/f", "direct"},
        RouteCase{"DotDomainItself", BothAnd(".example.com"), "http://example.com/f", "direct"},
        RouteCase{"CaseIgnored", BothAnd("Example.COM"), "http://WWW.example.com/f", "direct"},
        RouteCase{"Everything", BothAnd("*"), "https://anything.example/f", "direct"},
        RouteCase{"SpacesAroundEntries", BothAnd(" a.example , example.com "),
                  "http://example.com/f", "direct"},
        RouteCase{"Ipv4Address", BothAnd("10.1.2.3"), "http://10.1.2.3:8080/f", "direct"},
        RouteCase{"AddressIsNoSuffix", BothAnd("2.3"), "http://10.1.2.3/f", "web:3128"},
        RouteCase{"NameIsNotLookedUp", BothAnd("127.0.0.1"), "http://localhost/f", "web:3128"},
        RouteCase{"Ipv6Address", BothAnd("::1"), "http://[::1]:8080/f", "direct"},
        RouteCase{"Ipv6OtherSpelling", BothAnd("0:0::1"), "https://[::1]/f", "direct"},
        RouteCase{"Ipv6WithPort", BothAnd("[::1]:8080"), "http://[::1]:8080/f", "direct"},
        RouteCase{"Ipv6OtherPort", BothAnd("[::1]:8080"), "http://[::1]:9090/f", "web:3128"},
        RouteCase{"NameWithPort", BothAnd("example.com:8443"), "https://example.com:8443/f",
                  "direct"},
        RouteCase{"NameWithDefaultPort", BothAnd("example.com:443"), "https://example.com/f",
                  "direct"},
        RouteCase{"NameWithOtherPort", BothAnd("example.com:8443"), "https://example.com/f",
                  "tls:3129"},
        RouteCase{"UpperCaseList",
                  {{"http_proxy", "http://web:3128"}, {"NO_PROXY", "example.com"}},
                  "http://example.com/f",
                  "direct"},
        RouteCase{"LowerCaseListWins",
                  {{"http_proxy", "http://web:3128"},
                   {"no_proxy", "other.example"},
                   {"NO_PROXY", "example.com"}},
                  "http://example.com/f",
                  "web:3128"}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

struct CredentialsCase {
    const char* setting;
    // What goes as Proxy-Authorization: base64 of "USER:PASSWORD", decoded.
    const char* authorization;
};

class ProxyCredentialsTest : public testing::TestWithParam<CredentialsCase> {};

TEST_P(ProxyCredentialsTest, GoAsBasicAuthorization) {
    auto proxy = transfer::ProxyServer::FromSetting("http_proxy", GetParam().setting);

    ASSERT_TRUE(proxy.Usable());
    EXPECT_EQ(proxy.Authorization(), GetParam().authorization);
    EXPECT_EQ(proxy.Address(), "web:3128");
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ProxyCredentialsTest,
    testing::Values(CredentialsCase{"http://web:3128", ""},
                    // "anna:s3cret"
                    CredentialsCase{"http://anna:s3cret@web:3128/", "Basic YW5uYTpzM2NyZXQ="},
                    // "an@na:p:w%d", percent-decoded; a lone "%" stays
                    CredentialsCase{"http://an%40na:p%3aw%d@web:3128", "Basic YW5AbmE6cDp3JWQ="},
                    // "anna:" for a user without a password
                    CredentialsCase{"anna@web:3128", "Basic YW5uYTo="},
                    // "ann:pw", a whole number of three-byte groups: no padding
                    CredentialsCase{"http://ann:pw@web:3128", "Basic YW5uOnB3"}));

}  // namespace
