// SPDX-License-Identifier: MIT
#include "transfer/FtpClient.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/sys/SocketApi.h"
#include "transfer/MakeTransferClient.h"
#include "transfer/ParsedUrl.h"
#include "transfer/ReplyText.h"

namespace transfer {

namespace {

constexpr const char* kSizeMismatch =
    "The file size on the server is different to the file size required by the download "
    "request.";
constexpr const char* kRestartIgnored =
    "The server did not restart the file where asked (REST) but sent more than the missing "
    "bytes; the download starts again from the first byte.";
constexpr const char* kLoginWithLineBreak =
    "The user name or password in the URL holds a line break or NUL, which FTP cannot send.";
constexpr int kLoginRefused = 530;
// The text of a reply starts after its three-digit code and one separator.
constexpr std::size_t kReplyText = 4;

constexpr const char* kFtp = "FTP";

// The plain range test is defined for every char value, whereas std::isdigit must not be given a
// negative char, which a reply byte past ASCII can be.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

FtpClient::FtpClient() {
    Port = 21;
}

std::int32_t FtpClient::Protocol() const {
    return kProtocolFtp;
}

// Runs the size query on its own, outside Attempt. TransferType is stored before QuerySize because
// the TYPE command sends it. FTP replies used here name no document type, so the caller gets
// "UNKNOWN", even on failure.
int FtpClient::QueryFileInfo(const std::string& url, const std::string& user,
                             const std::string& password, std::int64_t& size,
                             std::string& documentType, const std::string& transferType) {
    Reset();
    SetCredentials(user, password);
    documentType = "UNKNOWN";
    TransferType = transferType;
    if (SetUrl(url) != 0) {
        return -1;
    }
    if (StartSockets() != 0) {
        CloseConnections();
        return -1;
    }
    int result = QuerySize(size);
    StopSockets();
    CloseConnections();
    return result;
}

// The result stays -1 until ReceiveBody reports otherwise, so a command that fails anywhere in the
// chain fails the attempt. Once the host is connected, each outcome passes through the closing
// steps at the end.
int FtpClient::Attempt() {
    PumpMessage();
    if (PrepareLocalFile() != 0) {
        return -1;
    }
    if (ConnectHost(Port) != 0) {
        return -1;
    }
    int result = -1;
    std::int64_t serverSize = 0;
    // Each step runs only if the one before succeeded, so the first failure ends the sequence.
    // TYPE comes before SIZE because the size a server reports can depend on the transfer type.
    if (LogIn() == 0 && SendCommand("TYPE " + TransferType, true) == 0 &&
        SendCommand("SIZE " + Path, true) == 0 && ParseSize(serverSize) == 0) {
        if (serverSize != ExpectedSize()) {
            // The passive port is agreed and connected before RETR, as the server sends the file
            // over that connection. REST stands directly before RETR because it applies to the
            // command that follows it.
            FailPlain(kSizeMismatch);
        } else if (OpenDataConnection() == 0 && SendCommand("REST " + ResumeOffset(), true) == 0 &&
                   SendCommand("RETR " + Path, true) == 0) {
            // Noted before ReceiveBody, which moves bytesPresent_ on as it appends; afterwards a
            // resumed file could not be told from a fresh one.
            const bool resumed = bytesPresent_ > 0;
            result = ReceiveBody(DataSocket, bytesPresent_, localFile_);
            // With 400 of 1000 bytes present, a server that honours REST sends 600 and closes. One
            // that ignores it sends all 1000: the first 600 fill the file to the right size with
            // the wrong content, and only a further byte shows it. A fresh download has no such
            // doubt and skips the wait.
            if (result == 0 && resumed && bytesPresent_ == ExpectedSize() && AwaitDataEnd() != 0) {
                // What was appended is not known to be the file's tail, and the file
                // cannot be cut back to its old length alone: the partial file is thrown
                // away and the next attempt starts from the first byte.
                static_cast<void>(StartOver());
                result = -1;
            }
            // Whatever the server would send past the expected size is not taken.
            DataSocket.Close();
        }
    }
    ControlSocket.Close();
    QuitOnFreshConnection();
    return result;
}

int FtpClient::OpenDataConnection() {
    // The address a passive reply names is not used: following it would let a server point
    // the client at any host of the user's network. The server's own address is the one
    // the control connection reached, which also keeps servers behind NAT working.
    sys::SocketAddress server;
    sys::SocketError failure;
    if (!ControlSocket.PeerAddress(server, failure)) {
        error_ = TransferError::Network("Error while connecting to the socket.", failure);
        return -1;
    }
    std::int32_t port = 0;
    if (PassivePort(server, port) != 0) {
        return -1;
    }
    server.SetPort(port);
    return ConnectAddress(DataSocket, server);
}

// Only a refused or failed EPSV leads on to PASV. An accepted EPSV whose reply cannot be parsed
// fails the attempt.
int FtpClient::PassivePort(const sys::SocketAddress& server, std::int32_t& port) {
    // PASV names an IPv4 address only, so over IPv6 the extended form comes first.
    if (server.Family() == AF_INET6 && SendCommand("EPSV", true) == 0) {
        return ParseExtendedPassiveReply(port);
    }
    // The failed EPSV may be due to a cancel, also one set by CheckReplyCode on a refused login.
    // Going on would clear that error and send another command.
    if (Cancelled()) {
        return -1;
    }
    // A refused EPSV is no failure of the attempt once PASV gives a port.
    error_.Clear();
    if (SendCommand("PASV", true) != 0) {
        return -1;
    }
    // Filled only because ParsePassiveReply delivers address and port together; the address is
    // dropped.
    std::uint32_t named = 0;
    return ParsePassiveReply(named, port);
}

// In "229 Entering Extended Passive Mode (|||6446|)" the parenthesis is at 35, so the delimiter is
// read at 36, the three delimiters cover 36 to 38 and the port is read from 39. The closing
// delimiter must follow, or the number could be a truncated one.
int FtpClient::ParseExtendedPassiveReply(std::int32_t& port) {
    auto open = Reply.find('(', kReplyText);
    std::size_t at = open == std::string::npos ? Reply.size() : open + 1;
    char delimiter = at < Reply.size() ? Reply[at] : '\0';
    // The length test comes first: it rejects a reply without a parenthesis, where `at` is the
    // reply's size, and keeps the later positions inside the text.
    if (at + 3 < Reply.size() && Reply.compare(at, 3, std::string(3, delimiter)) == 0 &&
        reply::ReadDecimal(Reply, at + 3, port) && port > 0 && port <= 65535 &&
        Reply.find(delimiter, at + 3) != std::string::npos) {
        return 0;
    }
    error_ =
        TransferError::Protocol("Error while extracting IP address and port from server.", -1, "");
    return -1;
}

// A timeout or receive error also gives -1, so Attempt discards the resumed file whenever the
// close is not seen.
int FtpClient::AwaitDataEnd() {
    if (WaitReadable(DataSocket, TimeoutSeconds) != 0) {
        return -1;
    }
    char byte = 0;
    sys::SocketError failure;
    ssize_t got = DataSocket.Receive(&byte, 1, failure);
    if (got < 0) {
        error_ = TransferError::Network("Read data error while downloading file.", failure);
    } else if (got > 0) {
        error_ = TransferError::Protocol(kRestartIgnored, -1, "");
    }
    return got == 0 ? 0 : -1;
}

// A user name on the item takes precedence, and its password is then the item's too, even when the
// URL carries a login. PASS follows any positive answer to USER, such as 331.
int FtpClient::LogIn() {
    std::string user = User;
    std::string password = Password;
    if (User.empty() && !UserInfo.empty()) {
        ParsedUrl::SplitUserInfo(UserInfo, user, password);
        // A line break would end the command early and make the rest a command of its own. The
        // explicit length 3 keeps the NUL in the search set, as a plain literal would stop before
        // it.
        if ((user + password).find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
            FailPlain(kLoginWithLineBreak);
            return -1;
        }
    }
    return SendCommand("USER " + user, true) == 0 && SendCommand("PASS " + password, true) == 0
               ? 0
               : -1;
}

void FtpClient::QuitOnFreshConnection() {
    // A cancelled transfer (by the user, or stopped by a failure already recorded) opens
    // no further connection, which would only replace its error with a cancelled connect.
    if (Cancelled()) {
        return;
    }
    if (ConnectHost(Port) == 0) {
        static_cast<void>(SendCommand("QUIT", true));
    }
}

int FtpClient::ReadReply(Channel& socket) {
    std::string().swap(Reply);
    char buffer[kReceiveSize];
    // Set once for the whole reply, so a server that trickles bytes cannot extend the wait with
    // each chunk.
    const Deadline deadline = ReplyDeadline();
    while (true) {
        std::int64_t got = ReceiveChunk(socket, buffer, deadline);
        if (got < 0) {
            return -1;
        }
        if (got == 0) {
            break;
        }
        // Tested before appending, so Reply never exceeds 65536 bytes: 64 full chunks make 65472,
        // after which at most 64 more bytes fit.
        if (Reply.size() + static_cast<std::size_t>(got) > kReplyLimit) {
            error_ = TransferError::Network("Error while getting FTP header.",
                                            sys::SocketError::Errno(EMSGSIZE));
            return -1;
        }
        Reply.append(buffer, static_cast<std::size_t>(got));
        if (!MoreDataPending()) {
            break;
        }
    }
    if (Reply.empty()) {
        return -1;
    }
    // "220 Ready\r\n" becomes "220 Ready". With the last line feed left in, CheckReply would go on
    // to an empty line and fail for want of a code. Line ends between lines stay.
    auto lastReturn = Reply.rfind('\r');
    if (lastReturn != std::string::npos) {
        Reply.resize(lastReturn);
    }
    return 0;
}

std::int64_t FtpClient::ReceiveChunk(Channel& socket, char* buffer, Deadline deadline) {
    if (WaitReadableUntil(socket, deadline) != 0) {
        return -1;
    }
    sys::SocketError failure;
    ssize_t got = socket.Receive(buffer, kReceiveSize, failure);
    if (got < 0) {
        error_ = TransferError::Network("Error while getting FTP header.", failure);
        return -1;
    }
    return got;
}

// The end of a reply is recognised by silence, so each checked command on an open connection costs
// a full grace period after its last bytes.
bool FtpClient::MoreDataPending() {
    return ControlSocket.ReadableWithin(GraceMilliseconds);
}

// Goes through Reply line by line, so in "220-Hello\r\n220 Ready" both lines need a positive code.
// The last line is the one without a line feed, since ReadReply has cut it off.
bool FtpClient::CheckReply() {
    std::size_t line = 0;
    while (true) {
        int code = 0;
        if (ParseReplyCode(line, code) != 0 || !CheckReplyCode(line, code)) {
            return false;
        }
        auto lineFeed = Reply.find('\n', line);
        if (lineFeed == std::string::npos) {
            return true;
        }
        line = lineFeed + 1;
    }
}

// Two digits are required and a third is taken if present: "226 Done" builds 2, 22, 226. The
// length test guards both index reads.
int FtpClient::ParseReplyCode(std::size_t line, int& code) {
    if (line + 2 > Reply.size() || !IsDigit(Reply[line]) || !IsDigit(Reply[line + 1])) {
        error_ =
            TransferError::Protocol("Error while getting return code from FTP header.", -1, "");
        return -1;
    }
    code = 0;
    for (std::size_t at = line; at < std::min(line + 3, Reply.size()) && IsDigit(Reply[at]); ++at) {
        code = code * 10 + (Reply[at] - '0');
    }
    return 0;
}

// Codes starting with 3 count as success because they ask for the next command: 331 after USER,
// 350 after REST.
bool FtpClient::CheckReplyCode(std::size_t line, int code) {
    char first = Reply[line];
    if (first == '1' || first == '2' || first == '3') {
        return true;
    }
    // The server refused; no system call failed, so the error has no system text.
    if (code == kLoginRefused) {
        // A refused login stops every further attempt.
        error_ = TransferError::Refusal("Invalid username or password!", code, kFtp);
        Cancel();
    } else {
        // A line may end after two digits; the limit keeps substr from throwing on a start past
        // the end.
        std::size_t text = std::min(line + 3, Reply.size());
        error_ = TransferError::Protocol(" " + Reply.substr(text) + ".", code, kFtp);
    }
    return false;
}

// The answer is already in hand when QUIT is sent, so its failure does not matter.
int FtpClient::QuerySize(std::int64_t& size) {
    if (ConnectHost(Port) != 0 || LogIn() != 0 || SendCommand("TYPE " + TransferType, true) != 0 ||
        SendCommand("SIZE " + Path, true) != 0 || ParseSize(size) != 0) {
        return -1;
    }
    static_cast<void>(SendCommand("QUIT", true));
    return 0;
}

// "213 1048576" is read from position 4 and gives 1048576. On failure `size` is left at 0, never
// at a rejected value.
int FtpClient::ParseSize(std::int64_t& size) {
    size = 0;
    std::int64_t value = 0;
    // A negative size is no size at all.
    if (!reply::ReadDecimal(Reply, kReplyText, value) || value < 0) {
        error_ = TransferError::Protocol("Error while getting file size from FTP header.", -1, "");
        return -1;
    }
    size = value;
    return 0;
}

int FtpClient::SendCommand(const std::string& command, bool check) {
    if (SetRequestText(command + "\r\n") != 0) {
        return -1;
    }
    if (SendRequest() < 1) {
        return -1;
    }
    std::string().swap(Request);
    if (check && (ReadReply(ControlSocket) != 0 || !CheckReply())) {
        return -1;
    }
    return 0;
}

// Starting after the reply code keeps 227 from being taken as the first number. "227 Entering
// Passive Mode (192,168,1,10,19,137)" gives port 19 * 256 + 137 = 5001.
int FtpClient::ParsePassiveReply(std::uint32_t& address, std::int32_t& port) {
    std::uint8_t numbers[6] = {};
    std::size_t at = kReplyText;
    for (std::uint8_t& number : numbers) {
        if (!ReadNumber(at, number)) {
            error_ = TransferError::Protocol(
                "Error while extracting IP address and port from server.", -1, "");
            return -1;
        }
    }
    // The first number lands at the lowest address, which is network byte order on any host.
    std::memcpy(&address, numbers, sizeof address);
    port = numbers[4] * 256 + numbers[5];
    return 0;
}

bool FtpClient::ReadNumber(std::size_t& at, std::uint8_t& value) const {
    while (at < Reply.size() && !IsDigit(Reply[at])) {
        ++at;
    }
    if (at >= Reply.size()) {
        return false;
    }
    value = 0;
    while (at < Reply.size() && IsDigit(Reply[at])) {
        // The cast wraps at each digit: 300 goes 3, 30, then 44. The result thus fits a byte, and
        // the port stays within 65535.
        value = static_cast<std::uint8_t>(value * 10 + (Reply[at] - '0'));
        ++at;
    }
    if (at < Reply.size()) {
        ++at;
    }
    return true;
}

}  // namespace transfer
