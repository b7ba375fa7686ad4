// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/TransferClient.h"

namespace transfer {

// The passive-mode FTP client. Each attempt logs in on a control connection, sets the
// transfer type, requires the server's size to be the expected one, opens a data
// connection, restarts at what the temporary file holds and retrieves the rest until the
// server closes the data connection. Commands and replies go in lock-step: after each
// command everything the server sends with gaps shorter than the grace is read, and every
// line read must carry a positive reply code, and the whole reply must arrive within one
// wait. The login is the item's, or the URL's user information when the item names no
// user. No default login, directories or listings.
class FtpClient : public TransferClient {
public:
    // Bytes taken by one receive of a reply.
    static constexpr std::size_t kReceiveSize = 1023;
    // Longest reply read; a server that keeps sending fails the attempt instead.
    static constexpr std::size_t kReplyLimit = 64 * 1024;

    FtpClient();
    ~FtpClient() override = default;

    std::int32_t Protocol() const override;
    int QueryFileInfo(const std::string& url, const std::string& user, const std::string& password,
                      std::int64_t& size, std::string& documentType,
                      const std::string& transferType) override;
    int Attempt() override;
    int ReadReply(Channel& socket) override;
    bool CheckReply() override;
    int QuerySize(std::int64_t& size) override;
    int ParseSize(std::int64_t& size) override;

    // Sends the command with its line end; with `check`, reads the reply and requires it
    // to be positive.
    int SendCommand(const std::string& command, bool check);
    // One receive into `buffer` (kReceiveSize bytes) after a wait that ends at `deadline`:
    // the byte count, 0 when the server closed the connection, -1 on failure.
    std::int64_t ReceiveChunk(Channel& socket, char* buffer, Deadline deadline);
    // Whether more of the reply arrives on the control connection within the grace.
    bool MoreDataPending();
    // The code of the reply line starting at `line` in Reply.
    int ParseReplyCode(std::size_t line, int& code);
    bool CheckReplyCode(std::size_t line, int code);
    // The four address bytes (network byte order) and the port of a passive reply.
    int ParsePassiveReply(std::uint32_t& address, std::int32_t& port);
    // The port of an extended passive reply: "229 Entering Extended Passive Mode (|||PORT|)",
    // where any printable character may stand for "|".
    int ParseExtendedPassiveReply(std::int32_t& port);
    // Skips to the next decimal digit at `at` and reads the digits there modulo 256,
    // consuming the first character after them; false when no digit follows.
    bool ReadNumber(std::size_t& at, std::uint8_t& value) const;

    // How long a reply may pause and still be read as one; tests shorten it.
    std::int32_t GraceMilliseconds = 500;

private:
    // Asks for a passive port (EPSV first over IPv6, PASV when the server refuses it; PASV
    // over IPv4) and opens the data connection to the control connection's peer on it.
    int OpenDataConnection();
    int PassivePort(const sys::SocketAddress& server, std::int32_t& port);
    // Opens a new control connection and says goodbye on it.
    void QuitOnFreshConnection();
    // Sends USER and PASS: the item's login, or the URL's user information when the item
    // names no user.
    int LogIn();
    // Waits (up to TimeoutSeconds) for the server to close the data connection once the
    // file is whole; a further byte means it ignored REST. 0 when it closed.
    int AwaitDataEnd();
};

}  // namespace transfer
