// SPDX-License-Identifier: MIT
// Downloads from an nginx and a pyftpdlib on 127.0.0.1 that were started outside the test
// process, as the Windows build's tests under Wine need: a Windows process cannot start
// Linux programs. scripts/windows.sh starts them with tests/peers/serve.sh and gives
// their ports and the folders they serve in VERLO_TEST_HTTP_PORT, VERLO_TEST_HTTP_ROOT,
// VERLO_TEST_FTP_PORT and VERLO_TEST_FTP_ROOT.
#include <gtest/gtest.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "DownloadFixture.h"
#include "support/RandomBytes.h"

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// One server of the outside ones: its URLs and the folder it serves.
struct OutsideServer {
    std::string scheme;
    std::string port;
    std::string root;

    bool Known() const { return !port.empty() && !root.empty(); }
    // The URL of a served file at a numeric host as a URL writes it ("[::1]").
    std::string Url(const std::string& name, const std::string& host = "127.0.0.1") const {
        return scheme + "://" + host + ":" + port + "/" + name;
    }
    void Serve(const std::string& name, const std::string& data) const {
        TempDir::WriteFile(root + "/" + name, data);
    }
};

OutsideServer Nginx() {
    return {"http", Setting("VERLO_TEST_HTTP_PORT"), Setting("VERLO_TEST_HTTP_ROOT")};
}

OutsideServer Ftp() {
    return {"ftp", Setting("VERLO_TEST_FTP_PORT"), Setting("VERLO_TEST_FTP_ROOT")};
}

const std::string& Body() {
    static const std::string body = RandomBytes(70000, 11);
    return body;
}

template <typename Fixture>
class OutsideServerTest : public Fixture {
protected:
    void UseServer(const OutsideServer& server) {
        server_ = server;
        ASSERT_TRUE(server_.Known()) << "No " << server_.scheme
                                     << " server given: scripts/windows.sh starts one with "
                                        "tests/peers/serve.sh";
        // Tests run side by side: each serves a file of its own.
        file_ = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".bin";
        server_.Serve(file_, Body());
    }
    // A download of the test's file from `host` whose temporary file already holds its
    // first `had` bytes.
    std::int64_t Resume(std::size_t had, const std::string& host = "127.0.0.1") {
        this->item.Url = server_.Url(file_, host);
        this->item.BuildPaths();
        TempDir::WriteFile(this->item.TempPath(), Body().substr(0, had));
        return this->Fetch(this->item.Url, static_cast<std::int64_t>(Body().size()));
    }

    OutsideServer server_;
    std::string file_;
};

class NginxOutsideTest : public OutsideServerTest<DownloadFixture> {
protected:
    void SetUp() override { UseServer(Nginx()); }
};

TEST_F(NginxOutsideTest, NewFileArrivesByteForByte) {
    EXPECT_EQ(Resume(0), 70000);
    EXPECT_TRUE(http.Completed()) << http.Error().Readable();
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_FALSE(Exists(item.TempPath()));
}

TEST_F(NginxOutsideTest, PartialFileIsResumedByteForByte) {
    EXPECT_EQ(Resume(25000), 70000);
    EXPECT_TRUE(http.Completed()) << http.Error().Readable();
    EXPECT_EQ(http.attemptErrors.size(), 1u);
    EXPECT_EQ(FinalFile(), Body());
    // Only the missing part came over the network.
    EXPECT_EQ(ProgressTotal(), 45000);
}

TEST_F(NginxOutsideTest, DownloadOverIpv6IsResumedByteForByte) {
    EXPECT_EQ(Resume(10000, "[::1]"), 70000);
    EXPECT_TRUE(http.Completed()) << http.Error().Readable();
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_EQ(ProgressTotal(), 60000);
}

TEST_F(NginxOutsideTest, SizeQueryGivesTheSize) {
    std::int64_t size = -1;
    std::string type;
    transfer::HttpClient query;
    EXPECT_EQ(query.QueryFileInfo(server_.Url(file_), "", "", size, type, "I"), 0);
    EXPECT_EQ(size, 70000);
    EXPECT_EQ(type, "application/octet-stream");
}

// The Windows build has no TLS yet: an https:// URL fails and says so.
TEST_F(NginxOutsideTest, HttpsIsRefusedWithAMessage) {
    std::int64_t size = -1;
    std::string type;
    transfer::HttpClient query;
    std::string url = "https://127.0.0.1:" + server_.port + "/" + file_;
    EXPECT_EQ(query.QueryFileInfo(url, "", "", size, type, "I"), -1);
    EXPECT_EQ(query.Error().Message, "Error while securing the connection to the host.");
    EXPECT_EQ(query.Error().SystemText, "HTTPS is not available in this build yet.");
    EXPECT_EQ(size, -1);
}

// A port with a socket bound to it but not listening: a connect to it is refused.
class RefusingPort {
public:
    RefusingPort() {
        WSADATA data;
        started_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
        socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~RefusingPort() {
        ::closesocket(socket_);
        if (started_) {
            ::WSACleanup();
        }
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int Port() const { return port_; }

private:
    bool started_ = false;
    SOCKET socket_ = INVALID_SOCKET;
    int port_ = 0;
};

// A refused connect is noticed at once and reported with the errno value and Windows' own
// text for it. Windows reports a failed connect only in select's exception set: a wait
// for writability alone would end at the time limit, with ETIMEDOUT.
TEST(SocketWin32Test, RefusedConnectSaysWhatFailed) {
    RefusingPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    std::int64_t size = -1;
    std::string type;
    transfer::HttpClient query;
    query.TimeoutSeconds = 60;
    std::string url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/file.bin";
    EXPECT_EQ(query.QueryFileInfo(url, "", "", size, type, "I"), -1);
    EXPECT_EQ(query.Error().Message, "Error while connecting to the socket.");
    EXPECT_EQ(query.Error().Code, ECONNREFUSED);
    EXPECT_FALSE(query.Error().SystemText.empty());
    EXPECT_EQ(query.Error().Target, "host 127.0.0.1, port " + std::to_string(refusing.Port()));
}

TEST(SocketWin32Test, UnknownHostSaysWhatFailed) {
    std::int64_t size = -1;
    std::string type;
    transfer::HttpClient query;
    EXPECT_EQ(query.QueryFileInfo("http://no-such-host.invalid/f", "", "", size, type, "I"), -1);
    EXPECT_EQ(query.Error().Message, "Error connecting to host.");
    EXPECT_NE(query.Error().Code, 0);
    EXPECT_FALSE(query.Error().SystemText.empty());
}

class FtpOutsideTest : public OutsideServerTest<FtpFixture> {
protected:
    void SetUp() override {
        UseServer(Ftp());
        item.User = "anna";
        item.Password = "s3cret";
    }
};

TEST_F(FtpOutsideTest, PartialFileIsResumedByteForByte) {
    EXPECT_EQ(Resume(30000), 70000);
    EXPECT_TRUE(ftp.Completed()) << ftp.Error().Readable();
    EXPECT_EQ(FinalFile(), Body());
    EXPECT_EQ(ProgressTotal(), 40000);
}

}  // namespace
