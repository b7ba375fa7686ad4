// SPDX-License-Identifier: MIT
// URLs taken apart into user information, host, port and path, as the clients connect.
#include <gtest/gtest.h>

#include "transfer/ParsedUrl.h"

namespace {

struct SplitCase {
    const char* url;
    const char* userInfo;
    const char* name;
    std::int32_t port;
    const char* path;
};

// The user information ends at the last "@" before the path; an "@" in the path is the
// path's. (The host used to be taken from the start of the authority, so that
// "u:p@host:8080" went to host "u", port 0, and "127.0.0.1:80@example.org" to 127.0.0.1.)
TEST(ParsedUrl, SplitsUserInformationHostPortAndPath) {
    const SplitCase cases[] = {
        {"http://host/f", "", "host", 80, "/f"},
        {"http://u:p@host:8080/f", "u:p", "host", 8080, "/f"},
        {"http://127.0.0.1:80@example.org/", "127.0.0.1:80", "example.org", 80, "/"},
        {"ftp://a@b:c@host/f", "a@b:c", "host", 80, "/f"},
        {"http://@host/f", "", "host", 80, "/f"},
        {"http://u@[::1]:21/f", "u", "::1", 21, "/f"},
        {"http://host/p@q/f", "", "host", 80, "/p@q/f"},
        // An unclosed bracket, or text after the closing one, names no host.
        {"http://[::1/f", "", "", 80, "/f"},
        {"http://[::1]x/f", "", "", 80, "/f"},
        {"http://[::1]x:81/f", "", "", 81, "/f"},
    };
    for (const auto& c : cases) {
        transfer::ParsedUrl url;

        ASSERT_TRUE(transfer::ParsedUrl::Parse(c.url, url)) << c.url;

        EXPECT_EQ(url.UserInfo, c.userInfo) << c.url;
        EXPECT_EQ(url.Name(), c.name) << c.url;
        EXPECT_EQ(url.PortOr(80), c.port) << c.url;
        EXPECT_EQ(url.Path, c.path) << c.url;
    }
}

TEST(ParsedUrl, SplitsUserInformationIntoDecodedUserAndPassword) {
    const char* const cases[][3] = {
        {"anna:s3cret", "anna", "s3cret"},
        {"anna", "anna", ""},
        {"an%40na:p%3aw:x%d", "an@na", "p:w:x%d"},
        {":pw", "", "pw"},
    };
    for (const auto& c : cases) {
        std::string user;
        std::string password;

        transfer::ParsedUrl::SplitUserInfo(c[0], user, password);

        EXPECT_EQ(user, c[1]) << c[0];
        EXPECT_EQ(password, c[2]) << c[0];
    }
}

}  // namespace
