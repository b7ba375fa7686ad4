// SPDX-License-Identifier: MIT
// The socket and file wrappers under the transfers.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include "peers/ScriptedServer.h"
#include "platform/sys/AppendFile.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/Socket.h"
#include "platform/sys/SocketError.h"
#include "support/TempDir.h"
#include "transfer/TransferClient.h"

namespace {

// Connects `socket` to the server on 127.0.0.1 and sends it a request.
void SendRequest(sys::Socket& socket, const ScriptedServer& server) {
    std::vector<sys::SocketAddress> addresses;
    sys::SocketError error;
    // A numeric address needs no name lookup and gives exactly one entry. The ASSERT macros leave
    // only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(sys::Socket::Resolve("127.0.0.1", addresses, error));
    ASSERT_EQ(addresses.size(), 1u);
    addresses[0].SetPort(server.Port());
    ASSERT_TRUE(socket.Create(AF_INET, error));
    ASSERT_TRUE(socket.Connect(addresses[0], 5, nullptr, error));
    // 18 is the length of the request: 14 characters and two line ends of 2 bytes each.
    ASSERT_GT(socket.Send("GET / HTTP/1.0\r\n\r\n", 18, error), 0);
}

TEST(SocketTest, SendingToAClosedPeerIsAnErrorNotASignal) {
    ASSERT_TRUE(sys::Socket::StartNetworking());
    ScriptedServer server({{{ScriptStep::Reset, ""}}});
    sys::Socket socket;
    ASSERT_NO_FATAL_FAILURE(SendRequest(socket, server));
    sys::SocketError error;
    // A reset makes the socket readable, so this wait holds the sends back until the peer's reset
    // has arrived.
    ASSERT_EQ(socket.WaitReadable(5, nullptr, error), sys::Socket::Wait::Ready);

    std::string block(64 * 1024, 'x');
    ssize_t sent = 0;
    // Stops at the first failed send, or after 16 blocks of 64 KiB, 1 MiB in all, so a send that
    // keeps succeeding fails the test instead of looping.
    for (int i = 0; i < 16 && sent >= 0; ++i) {
        sent = socket.Send(block.data(), block.size(), error);
    }

    EXPECT_EQ(sent, -1);
    int code = error.code;
    // The failing send may report the pending reset itself or, once that has been consumed, a
    // broken pipe. SIGPIPE would by default end the process before this line.
    EXPECT_TRUE(code == EPIPE || code == ECONNRESET) << code;
}

// A cancel from another thread ends a wait on a silent server long before its time-out
// (the wait here is far longer than any test may take).
TEST(SocketTest, CancelEndsAWaitForASilentServer) {
    ScriptedServer silent({{{ScriptStep::Stall, ""}}});
    sys::Socket socket;
    ASSERT_NO_FATAL_FAILURE(SendRequest(socket, silent));
    std::atomic<bool> cancelled{false};
    // Declared after the flag, so it is destroyed, and thereby joined, before the flag it writes
    // to goes away.
    std::jthread canceller([&cancelled] { cancelled = true; });

    sys::SocketError error;
    EXPECT_EQ(socket.WaitReadable(3600, &cancelled, error), sys::Socket::Wait::Cancelled);
    EXPECT_EQ(error.code, ECANCELED);
}

TEST(SocketTest, UnknownHostGivesTheResolverText) {
    std::vector<sys::SocketAddress> addresses;
    sys::SocketError error;
    // The top-level name "invalid" is reserved and never resolves, so the test does not depend on
    // which hosts exist.
    EXPECT_FALSE(sys::Socket::Resolve("no-such-host.invalid", addresses, error));
    EXPECT_NE(error.code, 0);
    EXPECT_FALSE(error.text.empty());
}

// The count is shared by all clients in the process, so the expected 2 holds only if earlier tests
// have balanced their starts and stops. The third stop, with the count already at 0, must not take
// it to -1.
TEST(SocketStartTest, LastStopEndsTheCount) {
    transfer::TransferClient one;
    transfer::TransferClient two;
    ASSERT_EQ(one.StartSockets(), 0);
    ASSERT_EQ(two.StartSockets(), 0);
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 2);
    one.StopSockets();
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 1);
    two.StopSockets();
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
    two.StopSockets();
    EXPECT_EQ(transfer::TransferClient::SocketStartCount(), 0);
}

// Members are destroyed in reverse order, so file goes before the folder that holds what it
// opened.
class AppendFileTest : public ::testing::Test {
protected:
    TempDir folder;
    sys::AppendFile file;
};

TEST_F(AppendFileTest, AppendsToWhatIsThere) {
    TempDir::WriteFile(folder.File("tmp_a"), "abc");
    ASSERT_TRUE(file.Open(folder.File("tmp_a")));
    // The length counts what was there before opening: 3 bytes at first, 3 + 3 = 6 after the
    // write.
    EXPECT_EQ(file.Length(), 3);
    EXPECT_EQ(file.Write("def", 3), 3u);
    EXPECT_EQ(file.Length(), 6);
    file.Close();
    EXPECT_EQ(TempDir::ReadFile(folder.File("tmp_a")), "abcdef");
}

TEST_F(AppendFileTest, RefusesASymlink) {
    TempDir::WriteFile(folder.File("target"), "keep");
    ASSERT_EQ(::symlink(folder.File("target").c_str(), folder.File("tmp_a").c_str()), 0);
    EXPECT_FALSE(file.Open(folder.File("tmp_a")));
    // Relies on Open leaving errno as the refused call set it. ELOOP is how the system reports a
    // symlink that was not to be followed.
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(TempDir::ReadFile(folder.File("target")), "keep");
}

// Nobody reads this FIFO, so a plain blocking open for writing would hang the test rather than
// fail it.
TEST_F(AppendFileTest, RefusesAFifoWithoutWaiting) {
    ASSERT_EQ(::mkfifo(folder.File("tmp_a").c_str(), 0600), 0);
    EXPECT_FALSE(file.Open(folder.File("tmp_a")));
}

// A bare rename would silently replace the target. The second move, after the target is removed,
// also shows that the refused one left its source in place.
TEST(LocalFilesTest, MoveNeverReplacesAnExistingFile) {
    TempDir folder;
    TempDir::WriteFile(folder.File("from"), "new");
    TempDir::WriteFile(folder.File("to"), "old");
    EXPECT_FALSE(sys::MoveFile(folder.File("from"), folder.File("to")));
    EXPECT_EQ(TempDir::ReadFile(folder.File("to")), "old");
    EXPECT_TRUE(sys::RemoveFile(folder.File("to")));
    EXPECT_TRUE(sys::MoveFile(folder.File("from"), folder.File("to")));
    EXPECT_EQ(TempDir::ReadFile(folder.File("to")), "new");
}

TEST(LocalFilesTest, LengthOnlyOfReadableRegularFiles) {
    TempDir folder;
    TempDir::WriteFile(folder.File("a"), "12345");
    std::int64_t length = -1;
    EXPECT_TRUE(sys::ReadableFileLength(folder.File("a"), length));
    EXPECT_EQ(length, 5);
    EXPECT_FALSE(sys::ReadableFileLength(folder.File("missing"), length));
    // A directory has a size of its own in the file system, so it has to be refused by its type,
    // not for lack of a length.
    EXPECT_FALSE(sys::ReadableFileLength(folder.Path(), length));
}

}  // namespace
