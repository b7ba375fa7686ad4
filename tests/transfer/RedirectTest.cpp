// SPDX-License-Identifier: MIT
// Redirections: chains of nginx redirects (absolute and relative Locations, every status
// that is followed, on to HTTPS) for the size query and the download, the ones refused
// for good, the limit of hops, and the resumed attempt that goes to where the run ended.
#include <gtest/gtest.h>

#include <sstream>

#include "HttpsFixture.h"
#include "pack/FetchCommand.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedServer.h"
#include "peers/TestCertificates.h"

namespace {

const std::string kData = [] {
    std::string data;
    for (int i = 0; i < 40000; ++i) {
        data.push_back(static_cast<char>(i * 7 % 251));
    }
    return data;
}();
const auto kDataSize = static_cast<std::int64_t>(kData.size());

// A Location longer than a plain header may be.
const std::string kLongQuery(3000, 'q');

class RedirectTest : public HttpsFixture {
protected:
    RedirectTest() {
        tls.Serve("f.bin", kData);
        plain.Serve("f.bin", kData);
        plain.Serve("with space.bin", kData);
    }

    // The locations of the plain server; `tlsPort` is the HTTPS server's.
    static std::string PlainLocations(int tlsPort) {
        return "location = /absolute { return 301 $scheme://$http_host/f.bin; }\n"
               "location = /root { absolute_redirect off; return 302 /f.bin; }\n"
               "location = /see { return 303 f.bin; }\n"
               "location = /dir/up { return 307 ../f.bin; }\n"
               "location = /dir/sub/permanent { return 308 \"../../f.bin#part\"; }\n"
               "location = /chain { absolute_redirect off; return 302 /dir/up; }\n"
               "location = /long { absolute_redirect off; return 302 /f.bin?" +
               kLongQuery +
               "; }\n"
               "location = /to-tls { return 302 https://localhost:" +
               std::to_string(tlsPort) +
               "/root; }\n"
               "location = /loop { absolute_redirect off; return 302 /loop; }\n"
               "location = /ftp { return 302 ftp://127.0.0.1/f.bin; }\n"
               "location = /space { absolute_redirect off; return 302 \"/with space.bin\"; }\n"
               "location = /no-host { return 302 http:f.bin; }\n"
               "location = /with-user { return 302 http://anna:s3cret@$http_host/f.bin; }\n";
    }

    // A download of `url` by a fresh client, which asks for the size first when `size` is 0.
    std::int64_t Download(Observed<transfer::HttpClient>& client, const std::string& url,
                          std::int64_t size) {
        item.Url = url;
        item.BuildPaths();
        return client.Download(item.Url, item.FinalPath(), item.TempPath(), size, "", "", "I",
                               &item);
    }

    NginxServer tls{Tls(TestCertificates::Kind::Good),
                    "location = /root { absolute_redirect off; return 301 /f.bin; }\n"
                    "location = /to-plain { return 302 http://127.0.0.1:1/f.bin; }\n"};
    NginxServer plain{NginxListen{}, PlainLocations(tls.Port())};
};

struct FollowedCase {
    const char* path;
    bool endsAtTls;
    std::string finalPath;
};

TEST_F(RedirectTest, SizeQueryAndDownloadFollowToTheFile) {
    const FollowedCase cases[] = {
        {"absolute", false, "/f.bin"},
        {"root", false, "/f.bin"},
        {"see", false, "/f.bin"},
        {"dir/up", false, "/f.bin"},
        {"dir/sub/permanent", false, "/f.bin"},
        {"chain", false, "/f.bin"},
        {"long", false, "/f.bin?" + kLongQuery},
        {"to-tls", true, "/f.bin"},
        {"space", false, "/with%20space.bin"},
    };
    for (const auto& c : cases) {
        Observed<transfer::HttpClient> client;

        EXPECT_EQ(Download(client, plain.Url(c.path), 0), kDataSize) << c.path;

        EXPECT_TRUE(client.Completed()) << c.path << ": " << client.Error().Readable();
        EXPECT_EQ(FinalFile(), kData) << c.path;
        const std::string host = c.endsAtTls ? "https://localhost:" + std::to_string(tls.Port())
                                             : "http://127.0.0.1:" + std::to_string(plain.Port());
        EXPECT_EQ(client.Url, host + c.finalPath) << c.path;
    }
}

TEST_F(RedirectTest, SizeCommandFollowsAndSaysWhereItEnded) {
    std::ostringstream out;
    std::ostringstream err;

    EXPECT_EQ(FetchCommand::Size({plain.Url("chain")}, out, err), 0) << err.str();

    EXPECT_EQ(out.str(), "size: 40000\ntype: application/octet-stream\nlocation: " +
                             plain.Url("f.bin") + "\n");
}

struct RefusedCase {
    std::string url;
    std::string reason;
    int status;
};

// Another attempt would be sent the same way: the first refusal stops the run, before a
// byte is written.
TEST_F(RedirectTest, RefusedRedirectionStopsTheRun) {
    // nginx always names a place to go.
    ScriptedServer without({ScriptedServer::Answer("HTTP/1.0 301 Moved\r\n\r\n")});
    ScriptedServer empty({ScriptedServer::Answer("HTTP/1.0 303 See\r\nLocation:  \r\n\r\n")});
    const RefusedCase cases[] = {
        {tls.Url("to-plain", "localhost"), "from HTTPS to HTTP", 302},
        {plain.Url("ftp"), "to another scheme: ftp", 302},
        {plain.Url("loop"), "more than 10 redirects", 302},
        {plain.Url("no-host"), "to no host", 302},
        {without.Url("f.bin"), "no Location", 301},
        {empty.Url("f.bin"), "no Location", 303},
    };
    for (const auto& c : cases) {
        Observed<transfer::HttpClient> client;

        EXPECT_EQ(Download(client, c.url, kDataSize), 0) << c.url;

        EXPECT_EQ(client.Error().Message, "Redirection not supported. (" + c.reason + ")");
        EXPECT_EQ(client.Error().Code, c.status) << c.reason;
        EXPECT_EQ(client.Error().ReplyProtocol, "HTTP") << c.reason;
        EXPECT_EQ(client.attemptErrors.size(), 1u) << c.reason;
        EXPECT_FALSE(client.Completed()) << c.reason;
        // No byte was written, so no temporary file is left (an empty one used to stay).
        EXPECT_FALSE(Exists(item.TempPath())) << c.reason;
    }
}

// A user and password in an HTTP URL, written or redirected to, are neither sent nor taken
// for the host: the run stops before a connection, and the message does not repeat them.
// (The text before "@" used to be taken as the host and port.)
TEST_F(RedirectTest, UserInformationInAnHttpUrlStopsTheRun) {
    std::string direct = plain.Url("f.bin");
    direct.insert(direct.find("://") + 3, "anna:s3cret@");
    // The URL written so is refused before the first attempt, the redirect in it.
    const std::pair<std::string, std::size_t> cases[] = {{direct, 0}, {plain.Url("with-user"), 1}};
    for (const auto& [url, attempts] : cases) {
        Observed<transfer::HttpClient> client;

        EXPECT_EQ(Download(client, url, kDataSize), 0) << url;

        EXPECT_EQ(client.Error().Message,
                  "The URL names a user or password before its host; HTTP downloads do not send "
                  "them. Remove the part up to the \"@\" from the URL.");
        EXPECT_EQ(client.Error().Readable().find("s3cret"), std::string::npos);
        EXPECT_EQ(client.attemptErrors.size(), attempts) << url;
        EXPECT_FALSE(client.Completed()) << url;
        EXPECT_FALSE(Exists(item.FinalPath())) << url;
    }
}

// Where only a scripted server can count the requests or cut a body.
using ScriptedRedirectTest = DownloadFixture;

// Ten redirections are followed, the eleventh is refused.
TEST_F(ScriptedRedirectTest, FollowsTenHopsPerRequest) {
    for (int hops : {10, 11}) {
        std::vector<Script> scripts(
            hops, ScriptedServer::Answer("HTTP/1.0 307 Temporary\r\nLocation: f.bin\r\n\r\n"));
        scripts.push_back(ScriptedServer::Answer(
            "HTTP/1.0 200 OK\r\nContent-Length: 5\r\nContent-Type: text/plain\r\n\r\nhello"));
        ScriptedServer server(scripts);
        Observed<transfer::HttpClient> client;

        std::int64_t size = 0;
        std::string type;
        int result = client.QueryFileInfo(server.Url("f.bin"), "", "", size, type, "I");

        EXPECT_EQ(result, hops == 10 ? 0 : -1) << hops;
        EXPECT_EQ(size, hops == 10 ? 5 : 0) << hops;
        EXPECT_EQ(server.Requests().size(), 11u) << hops;
    }
}

// The first attempt is led to the file and cut; the next asks the file's URL for the rest
// at once.
TEST_F(ScriptedRedirectTest, ResumedAttemptGoesToWhereTheRunEnded) {
    const std::string body = "0123456789abcdefghij";
    ScriptedServer server({
        ScriptedServer::Answer("HTTP/1.0 302 Found\r\nLocation: /final.bin\r\n\r\n"),
        {{ScriptStep::Send,
          "HTTP/1.0 206 Partial\r\nContent-Range: bytes 5-19/20\r\n"
          "Content-Length: 15\r\n\r\n" +
              body.substr(5, 5)},
         {ScriptStep::Reset, ""}},
        ScriptedServer::Answer("HTTP/1.0 206 Partial\r\nContent-Range: bytes 10-19/20\r\n"
                               "Content-Length: 10\r\n\r\n" +
                               body.substr(10)),
    });
    item.Url = server.Url("start.bin");
    item.BuildPaths();
    TempDir::WriteFile(item.TempPath(), body.substr(0, 5));

    EXPECT_EQ(Fetch(item.Url, 20), 20);

    EXPECT_EQ(FinalFile(), body);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::pair<const char*, const char*> asked[] = {
        {"GET /start.bin ", "Range: bytes=5-"},
        {"GET /final.bin ", "Range: bytes=5-"},
        {"GET /final.bin ", "Range: bytes=10-"},
    };
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].rfind(asked[i].first, 0), 0u) << requests[i];
        EXPECT_NE(requests[i].find(asked[i].second), std::string::npos) << requests[i];
    }
}

}  // namespace
