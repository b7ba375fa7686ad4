// SPDX-License-Identifier: MIT
// IPv6: addresses in brackets, real servers on ::1, an FTP server that refuses EPSV, and a
// host whose first address never answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "DownloadFixture.h"
#include "peers/FreePort.h"
#include "peers/FtpServer.h"
#include "peers/NginxServer.h"
#include "peers/ScriptedFtpServer.h"
#include "peers/SilentListener.h"
#include "platform/sys/ConnectRace.h"
#include "platform/sys/Socket.h"
#include "platform/sys/SocketError.h"

namespace {

const std::string kData = [] {
    std::string data;
    for (int i = 0; i < 5000; ++i) {
        data.push_back(static_cast<char>(i * 7 % 251));
    }
    return data;
}();

using HttpIpv6Test = DownloadFixture;

TEST_F(HttpIpv6Test, DownloadsFromNginxOnTheIpv6Loopback) {
    NginxServer nginx({"::1", "", ""});
    nginx.Serve("f.bin", kData);
    ASSERT_EQ(nginx.Url("f.bin").rfind("http://[::1]:", 0), 0u);

    EXPECT_EQ(Fetch(nginx.Url("f.bin"), 0), 5000);

    EXPECT_TRUE(http.Completed()) << http.Error().Readable();
    EXPECT_EQ(FinalFile(), kData);
}

using FtpIpv6Test = FtpFixture;

TEST_F(FtpIpv6Test, DownloadsFromPyftpdlibOnTheIpv6Loopback) {
    FtpServer server("::1");
    server.Serve("f.bin", kData);
    item.User = FtpServer::kUser;
    item.Password = FtpServer::kPassword;

    EXPECT_EQ(Fetch(server.Url("f.bin"), 5000), 5000);

    EXPECT_TRUE(ftp.Completed()) << ftp.Error().Readable();
    EXPECT_EQ(FinalFile(), kData);
}

// A server on ::1 that refuses EPSV: the client asks PASV next and takes only the port from
// its answer, connecting to the control connection's peer.
TEST_F(FtpIpv6Test, TakesPasvWhenTheServerRefusesEpsv) {
    FtpScript script;
    script.file = kData;
    ScriptedFtpServer server(script, "::1");

    EXPECT_EQ(Fetch(server.Url("f.bin"), 5000), 5000);

    EXPECT_TRUE(ftp.Completed()) << ftp.Error().Readable();
    // The refused EPSV is no error of a download that completed. (It used to stay.)
    EXPECT_EQ(ftp.Error().Kind, transfer::TransferError::None) << ftp.Error().Readable();
    EXPECT_EQ(FinalFile(), kData);
    const auto commands = server.Commands();
    auto epsv = std::find(commands.begin(), commands.end(), "EPSV");
    ASSERT_NE(epsv, commands.end());
    EXPECT_EQ(*(epsv + 1), "PASV");
    EXPECT_EQ(server.DataConnections(), 1);
}

sys::SocketAddress Loopback(const std::string& address, int port) {
    std::vector<sys::SocketAddress> found;
    sys::SocketError error;
    EXPECT_TRUE(sys::Socket::Resolve(address, found, error));
    found.front().SetPort(port);
    return found.front();
}

// The first address gets no answer at all; the second must still be reached within the
// limit, which the first alone would use up.
TEST(ConnectRaceTest, AnUnansweringAddressDoesNotHoldUpTheNext) {
    SilentListener silent;
    ASSERT_TRUE(silent.Full()) << "the accept queue could not be filled";
    NginxServer nginx({"::1", "", ""});
    sys::Socket socket;
    sys::SocketError error;

    ASSERT_TRUE(
        sys::ConnectRace::Run({Loopback("127.0.0.1", silent.Port()), Loopback("::1", nginx.Port())},
                              2, nullptr, socket, error));

    sys::SocketAddress peer;
    ASSERT_TRUE(socket.PeerAddress(peer, error));
    EXPECT_EQ(peer.Text(), "::1");
    EXPECT_EQ(peer.Port(), nginx.Port());
}

TEST(ConnectRaceTest, ARefusingAddressGivesWayToTheNextAtOnce) {
    NginxServer nginx;
    sys::Socket socket;
    sys::SocketError error;

    ASSERT_TRUE(sys::ConnectRace::Run(
        {Loopback("::1", FreeLoopbackPort()), Loopback("127.0.0.1", nginx.Port())}, 30, nullptr,
        socket, error));

    sys::SocketAddress peer;
    ASSERT_TRUE(socket.PeerAddress(peer, error));
    EXPECT_EQ(peer.Text(), "127.0.0.1");
}

TEST(ConnectRaceTest, EveryAddressRefusingReportsTheLastRefusal) {
    sys::Socket socket;
    sys::SocketError error;

    EXPECT_FALSE(sys::ConnectRace::Run(
        {Loopback("::1", FreeLoopbackPort()), Loopback("127.0.0.1", FreeLoopbackPort())}, 5,
        nullptr, socket, error));

    EXPECT_EQ(error.code, ECONNREFUSED);
    EXPECT_FALSE(socket.IsOpen());
}

}  // namespace
