// SPDX-License-Identifier: MIT
// HTTPS against nginx with certificates of a throw-away authority: verified chains and
// names, refused certificates that stop the run before any byte is written, and
// verlo-pack's size check of such a server.
#include <gtest/gtest.h>

#include <sstream>

#include "HttpsFixture.h"
#include "pack/FetchCommand.h"
#include "peers/NginxServer.h"
#include "peers/TestCertificates.h"
#include "support/ScopedEnvironment.h"

namespace {

// Each test starts its own nginx, usually with a certificate of the kind under test, runs the
// client or the pack command against it, and then checks the return value, the error and mostly
// the files on disk. Trust comes from the process environment that the fixture sets up, so a test
// changes whom the client trusts by overriding SSL_CERT_FILE. The body served is 40000 bytes whose
// pattern repeats every 253; as 512 is no multiple of that, a lost or swapped chunk shows up in
// the comparison.
const std::string kData = [] {
    std::string data;
    for (int i = 0; i < 40000; ++i) {
        data.push_back(static_cast<char>(i * 13 % 253));
    }
    return data;
}();

using HttpsTest = HttpsFixture;

TEST_F(HttpsTest, DownloadsOverAVerifiedConnectionIn512ByteChunks) {
    for (const char* host : {"localhost", "127.0.0.1"}) {
        NginxServer nginx(Tls(TestCertificates::Kind::Good));
        nginx.Serve("f.bin", kData);
        // The window lives through both passes, so the second would otherwise also see the notes
        // of the first.
        window.notes.clear();
        TempDir::WriteFile(item.TempPath(), "");

        // The inner parentheses make a std::string first; `host + ":"` would add two pointers and
        // not compile.
        EXPECT_EQ(Fetch(nginx.Url("f.bin", host + (":" + std::to_string(nginx.Port()))), 0), 40000)
            << host;

        EXPECT_TRUE(http.Completed()) << http.Error().Readable();
        EXPECT_EQ(FinalFile(), kData);
        EXPECT_EQ(ProgressTotal(), 40000);
        for (const auto& note : window.notes) {
            ASSERT_LE(note.chunk, 512);
        }
        // Without this the second pass could find the first one's file and pass without having
        // written anything.
        ASSERT_EQ(::unlink(item.FinalPath().c_str()), 0);
    }
}

// `trusted` tells whether the throw-away authority stays the trust file; `reason` is the exact
// SystemText expected.
struct RefusedCase {
    TestCertificates::Kind kind;
    bool trusted;
    const char* reason;
};

TEST_F(HttpsTest, RefusedCertificateStopsBeforeAnyByteIsWritten) {
    const RefusedCase cases[] = {
        {TestCertificates::Kind::WrongName, true, "hostname mismatch"},
        {TestCertificates::Kind::SelfSigned, true, "self-signed certificate"},
        {TestCertificates::Kind::Expired, true, "certificate has expired"},
        {TestCertificates::Kind::Good, false, "unable to get local issuer certificate"},
    };
    for (const auto& c : cases) {
        NginxServer nginx(Tls(c.kind));
        nginx.Serve("f.bin", kData);
        // /dev/null reads as a file without certificates, so even the good certificate has no
        // known issuer. This must be in place before the client connects.
        ScopedEnvironment trust("SSL_CERT_FILE",
                                c.trusted ? certificates.AuthorityFile().c_str() : "/dev/null");
        // A transfer object serves one run.
        Observed<transfer::HttpClient> client;
        // Fetch is not used here because every case needs its own client, so the URL is set by
        // hand, and before BuildPaths, which takes the file name from it.
        item.Url = nginx.Url("f.bin", "localhost:" + std::to_string(nginx.Port()));
        item.BuildPaths();

        EXPECT_EQ(
            client.Download(item.Url, item.FinalPath(), item.TempPath(), 40000, "", "", "I", &item),
            0);

        EXPECT_EQ(client.Error().Message, "The server's certificate was not accepted.") << c.reason;
        EXPECT_EQ(client.Error().SystemText, c.reason);
        EXPECT_EQ(client.Error().Kind, transfer::TransferError::NetworkError);
        EXPECT_EQ(client.attemptErrors.size(), 1u) << "a refused certificate is not tried again";
        EXPECT_FALSE(client.Completed());
        // No byte was written, so no temporary file is left (an empty one used to stay).
        EXPECT_FALSE(Exists(item.TempPath()));
        EXPECT_FALSE(Exists(item.FinalPath()));
    }
}

// A server that speaks only TLS 1.0 meets the same refusal on every attempt: the run stops
// at once, as for a certificate. (It used to be tried ten times.)
TEST_F(HttpsTest, TlsVersionRefusalStopsAtOnce) {
    // The certificate is good, which leaves the version as the one thing to refuse. Newer OpenSSL
    // releases rule out TLS 1.0 at their default security level, so the server needs level 0 to
    // offer it at all.
    NginxServer nginx(Tls(TestCertificates::Kind::Good),
                      "ssl_protocols TLSv1;\nssl_ciphers DEFAULT:@SECLEVEL=0;\n");
    nginx.Serve("f.bin", kData);

    EXPECT_EQ(Fetch(nginx.Url("f.bin", "localhost:" + std::to_string(nginx.Port())), 40000), 0);

    EXPECT_EQ(http.Error().Message,
              "The server speaks no TLS version this program accepts (TLS 1.2 or newer).")
        << http.Error().Readable();
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    // This flag separates a final stop from a failure worth another attempt; the plain server's
    // test below expects it unset.
    EXPECT_TRUE(http.Cancelled());
    EXPECT_FALSE(Exists(item.TempPath()));
    EXPECT_FALSE(Exists(item.FinalPath()));
}

TEST_F(HttpsTest, PlainServerBehindAnHttpsUrlIsAFailedHandshake) {
    NginxServer nginx;
    std::int64_t size = 0;
    std::string type;

    EXPECT_EQ(http.QueryFileInfo("https://127.0.0.1:" + std::to_string(nginx.Port()) + "/f", "", "",
                                 size, type, "I"),
              -1);

    EXPECT_EQ(http.Error().Message, "Error while securing the connection to the host.");
    EXPECT_FALSE(http.Error().SystemText.empty());
    EXPECT_FALSE(http.Cancelled()) << "another attempt may meet a working server";
}

TEST_F(HttpsTest, SizeCommandFailsWithTheReason) {
    NginxServer nginx(Tls(TestCertificates::Kind::SelfSigned));
    nginx.Serve("f.bin", kData);
    std::ostringstream out;
    std::ostringstream err;

    // Size is given no client or trust settings, so the authority reaches it through the
    // environment alone.
    EXPECT_NE(FetchCommand::Size({nginx.Url("f.bin", "localhost:" + std::to_string(nginx.Port()))},
                                 out, err),
              0);

    // Nothing may go to the output, where a caller expects a size.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("self-signed certificate"), std::string::npos) << err.str();
}

}  // namespace
