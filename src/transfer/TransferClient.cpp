// SPDX-License-Identifier: MIT
#include "transfer/TransferClient.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <new>
#include <utility>

#include "platform/sys/LocalFiles.h"
#include "transfer/ConnectionFactory.h"
#include "transfer/DownloadItem.h"
#include "transfer/MakeTransferClient.h"
#include "transfer/ParsedUrl.h"
#include "transfer/TransferEvents.h"
#include "transfer/UrlScheme.h"

namespace transfer {

std::atomic<std::int32_t> TransferClient::socketStartCount_{0};

namespace {

// How an error names the host and port a connection was aimed at.
std::string TargetText(const std::string& host, std::int32_t port) {
    return "host " + TransferError::Quoted(host) + ", port " + std::to_string(port);
}

// How an error names a proxy: its host and port, never the credentials of its setting.
std::string ProxyText(const ProxyServer& proxy) {
    return "proxy " + TransferError::Quoted(proxy.Address());
}

constexpr const char* kTimedOut = "Timeout occured while getting socket status.";
constexpr const char* kNotSecured = "Error while securing the connection to the host.";
constexpr const char* kCertificateRefused = "The server's certificate was not accepted.";
constexpr const char* kVersionRefused =
    "The server speaks no TLS version this program accepts (TLS 1.2 or newer).";

constexpr const char* kUserInfoRefused =
    "The URL names a user or password before its host; HTTP downloads do not send them. "
    "Remove the part up to the \"@\" from the URL.";

constexpr const char* kRetryLimit =
    "Maximum number of retries has been reached.  Check you internet connection and try again "
    "later.";

}  // namespace

TransferClient::TransferClient() {
    Reset();
}

TransferClient::~TransferClient() {
    CloseConnections();
}

int TransferClient::QueryFileInfo(const std::string&, const std::string&, const std::string&,
                                  std::int64_t&, std::string&, const std::string&) {
    return -1;
}

std::int64_t TransferClient::Download(const std::string& url, const std::string& finalPath,
                                      const std::string& tempPath, std::int64_t size,
                                      const std::string& user, const std::string& password,
                                      const std::string& transferType, DownloadItem* item) {
    Reset();
    item_ = item;
    window_ = item != nullptr ? item->Window() : nullptr;
    finalPath_ = finalPath;
    tempPath_ = tempPath;
    TransferType = transferType;
    if (size != 0) {
        expectedSize_ = size;
    }
    if (SetUrl(url) != 0) {
        return bytesPresent_;
    }
    retries_ = 0;
    keepTrying_ = true;
    SetCredentials(user, password);
    while (keepTrying_) {
        if (cancelled_) {
            break;
        }
        error_.Clear();
        if (ParseUrl() == 0 && StartSockets() == 0) {
            if (size == 0) {
                static_cast<void>(QuerySize(expectedSize_));
                // The attempt opens a connection of its own; the URL parts stay.
                ControlSocket.Close();
                std::string().swap(Reply);
            }
            // A query that stopped the run (a refused certificate or redirection, a
            // cancel) leaves no attempt to make, and its error stands.
            if (!cancelled_) {
                static_cast<void>(Attempt());
            }
            StopSockets();
        }
        CloseConnections();
        EndAttempt();
    }
    // The file is held from the first attempt to the end of the run. A file that nothing
    // was written to (the server did not have it) is not left behind.
    localFile_.CloseDroppingEmpty();
    return bytesPresent_;
}

void TransferClient::Cancel() {
    keepTrying_ = false;
    cancelled_ = true;
}

std::int32_t TransferClient::SocketStartCount() {
    return socketStartCount_.load();
}

int TransferClient::Attempt() {
    return -1;
}

int TransferClient::BuildRequest() {
    return -1;
}

int TransferClient::ReadReply(Channel&) {
    return -1;
}

bool TransferClient::CheckReply() {
    return false;
}

int TransferClient::QuerySize(std::int64_t&) {
    return -1;
}

int TransferClient::ParseSize(std::int64_t&) {
    return -1;
}

int TransferClient::ReceiveBody(Channel& socket, std::int64_t& bytes, sys::AppendFile& file) {
    // Two chunk buffers. While the report of one chunk waits for a receiver on another
    // thread, the next chunk is received into the other buffer if it has already arrived,
    // so that the run's receive overlaps the receiver's handling. It is written only after
    // the report's answer: a run that the report cancels leaves it unwritten.
    char buffers[2][kChunkSize];
    int current = 0;
    ssize_t early = kNoEarlyChunk;
    std::size_t earlyRoom = 0;
    sys::SocketError failure;
    const std::function<void()> receiveEarly = [&] {
        if (earlyRoom > 0 && socket.ReadableWithin(0)) {
            early = socket.Receive(buffers[1 - current], earlyRoom, failure);
        }
    };
    int result = 0;
    // What the file holds past `bytes` (a server that ignored the range sends from the
    // first byte) is cut off when the body's first chunk has arrived, not before: a reply
    // that brings no body leaves the file as it was.
    bool first = true;
    // The body ends where the file is whole: bytes past the expected size are not taken.
    while (result == 0 && !cancelled_ && bytes < expectedSize_) {
        ssize_t got = std::exchange(early, kNoEarlyChunk);
        if (got == kNoEarlyChunk) {
            if (WaitReadable(socket, TimeoutSeconds) != 0) {
                result = -1;
                break;
            }
            got = socket.Receive(buffers[current], ChunkRoom(bytes), failure);
        }
        if (got < 0) {
            error_ = TransferError::Network("Read data error while downloading file.", failure);
            result = -1;
            break;
        }
        if (got == 0) {
            // Recorded, so that the attempt's failure says why the file is short.
            error_ = TransferError::Protocol("The server closed the connection after " +
                                                 std::to_string(bytes) + " of " +
                                                 std::to_string(expectedSize_) + " bytes.",
                                             -1, "");
            break;
        }
        if (std::exchange(first, false) && !file.Truncate(bytes)) {
            FailSystem("Error while writing to file local file.");
            result = -1;
            break;
        }
        std::size_t written = file.Write(buffers[current], static_cast<std::size_t>(got));
        bytes += static_cast<std::int64_t>(written);
        if (written == static_cast<std::size_t>(got)) {
            earlyRoom = ChunkRoom(bytes);
            NotifyProgress(bytes, static_cast<std::int32_t>(got), receiveEarly);
            if (early != kNoEarlyChunk) {
                current = 1 - current;
            }
        } else {
            FailSystem("Error while writing to file local file.");
            result = -1;
        }
        PumpMessage();
    }
    return cancelled_ ? -1 : result;
}

std::size_t TransferClient::ChunkRoom(std::int64_t bytes) const {
    return static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(kChunkSize), expectedSize_ - bytes));
}

void TransferClient::EndAttempt() {
    PumpMessage();
    // Complete means exactly the expected size, counted and on disk: a longer file is not
    // the file asked for.
    if (bytesPresent_ == expectedSize_ && expectedSize_ != 0 &&
        localFile_.Length() == expectedSize_) {
        keepTrying_ = false;
        MoveIntoPlace();
    } else if (keepTrying_) {
        ++retries_;
        if (retries_ >= kMaxRetries) {
            // The stop keeps the last attempt's failure: the message alone hides the cause.
            error_ = TransferError::Stop(kRetryLimit, error_);
            Cancel();
        }
    }
    PumpMessage();
}

void TransferClient::Reset() {
    // Cancelled keeps its value: a transfer object serves one run, and a cancel that
    // reaches it before the run starts must still stop that run. TimeoutSeconds keeps its
    // value as well: it is 30 from construction and the engine never changes it.
    error_.Clear();
    completed_ = false;
    Url.clear();
    Scheme.clear();
    Host.clear();
    UserInfo.clear();
    Path.clear();
    Request.clear();
    Reply.clear();
    expectedSize_ = 0;
    bytesPresent_ = 0;
    TransferType = "I";
    keepTrying_ = true;
    retries_ = 0;
    resumeOffset_.clear();
    finalPath_.clear();
    tempPath_.clear();
}

int TransferClient::SetUrl(const std::string& url) {
    Url = url;
    return ParseUrl();
}

int TransferClient::ParseUrl() {
    std::string().swap(Host);
    std::string().swap(UserInfo);
    std::string().swap(Path);
    ParsedUrl parsed;
    bool split = false;
    try {
        split = ParsedUrl::Parse(Url, parsed);
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        FailSystem("Error while allocating buffer for url.");
        return -1;
    }
    if (UrlScheme::Check(Protocol(), parsed.Scheme) != UrlScheme::Fit::Speaks) {
        FailPlain(UrlScheme::Refusal(parsed.Scheme));
        return -1;
    }
    if (!split) {
        FailPlain("File name not specified.");
        return -1;
    }
    // A password in a request line or Host header would go to every proxy and log.
    if (!parsed.UserInfo.empty() && Protocol() != kProtocolFtp) {
        FailPlain(kUserInfoRefused);
        return -1;
    }
    Scheme = std::move(parsed.Scheme);
    Host = std::move(parsed.Host);
    UserInfo = std::move(parsed.UserInfo);
    Path = std::move(parsed.Path);
    return 0;
}

std::int32_t TransferClient::Protocol() const {
    return kProtocolHttp;
}

void TransferClient::SetCredentials(const std::string& user, const std::string& password) {
    User = user;
    Password = password;
}

int TransferClient::StartSockets() {
    if (!sys::Socket::StartNetworking()) {
        FailPlain("Error initialising WINSOCKET!");
        return -1;
    }
    socketStartCount_.fetch_add(1);
    return 0;
}

void TransferClient::StopSockets() {
    // Linux has no socket library to stop; the count only says who still uses sockets.
    std::int32_t current = socketStartCount_.load();
    while (!socketStartCount_.compare_exchange_weak(current, current > 1 ? current - 1 : 0)) {
    }
}

int TransferClient::ConnectHost(std::int32_t defaultPort, const ProxyServer* proxy) {
    ControlSocket.Close();
    ParsedUrl url = Destination();
    std::int32_t port = url.PortOr(url.Secure() ? ParsedUrl::kHttpsPort : defaultPort);
    if (proxy != nullptr && !proxy->Usable()) {
        FailPlain("The proxy setting " + proxy->Variable() + " names no usable HTTP proxy.");
        return -1;
    }
    sys::SocketError failure;
    auto result = ConnectionFactory(TimeoutSeconds, &cancelled_)
                      .Open(url, port, proxy, ControlSocket, failure);
    bool atOrigin = proxy == nullptr || result == ConnectionFactory::Result::NotSecured ||
                    result == ConnectionFactory::Result::CertificateRefused ||
                    result == ConnectionFactory::Result::VersionRefused;
    // The name from the URL says more to the user than the address it resolved to.
    std::string target = atOrigin ? TargetText(url.Name(), port) : ProxyText(*proxy);
    switch (result) {
        case ConnectionFactory::Result::Opened:
            return 0;
        case ConnectionFactory::Result::NotResolved:
            error_ = TransferError::Network("Error connecting to host.", failure, target);
            break;
        case ConnectionFactory::Result::NotConnected:
            error_ =
                TransferError::Network("Error while connecting to the socket.", failure, target);
            break;
        case ConnectionFactory::Result::ProxyRefused:
            FailProxyRefusal(*proxy, failure);
            break;
        case ConnectionFactory::Result::NotSecured:
            error_ = TransferError::Network(kNotSecured, failure, target);
            break;
        case ConnectionFactory::Result::CertificateRefused:
            // Another attempt would meet the same certificate: the run stops here.
            error_ = TransferError::Network(kCertificateRefused, failure, target);
            Cancel();
            break;
        case ConnectionFactory::Result::VersionRefused:
            // As with a certificate: every attempt would meet the same server.
            error_ = TransferError::Network(kVersionRefused, failure, target);
            Cancel();
            break;
    }
    return -1;
}

ParsedUrl TransferClient::Destination() const {
    ParsedUrl url;
    url.Scheme = Scheme;
    url.Host = Host;
    url.Path = Path;
    return url;
}

void TransferClient::FailProxyRefusal(const ProxyServer& proxy, const sys::SocketError& status) {
    error_ = TransferError::Network("The proxy refused the request.", status, ProxyText(proxy));
    // A proxy that refuses the request itself (4xx: credentials, its rules) refuses it again.
    if (error_.Code >= 400 && error_.Code <= 499) {
        Cancel();
    }
}

int TransferClient::ConnectAddress(Channel& socket, const sys::SocketAddress& address) {
    socket.Close();
    sys::Socket connection;
    sys::SocketError failure;
    if (!connection.Create(address.Family(), failure)) {
        error_ = TransferError::Network("Error while creating a socket.", failure);
        return -1;
    }
    if (!connection.Connect(address, TimeoutSeconds, &cancelled_, failure)) {
        error_ = TransferError::Network("Error while connecting to the socket.", failure,
                                        TargetText(address.Text(), address.Port()));
        return -1;
    }
    socket.Adopt(connection.Release());
    return 0;
}

int TransferClient::SetRequestText(const std::string& text) {
    Request.clear();
    return AppendRequestText(text);
}

int TransferClient::AppendRequestText(const std::string& text) {
    try {
        if (Request.size() + text.size() > kMaxRequestSize) {
            throw std::bad_alloc();
        }
        Request += text;
    } catch (const std::bad_alloc&) {
        std::string().swap(Request);
        errno = ENOMEM;
        FailSystem("Error while allocating request buffer.");
        return -1;
    }
    return 0;
}

std::int64_t TransferClient::SendRequest() {
    sys::SocketError failure;
    ssize_t sent = ControlSocket.Send(Request.data(), Request.size(), failure);
    if (sent < 1) {
        error_ = TransferError::Network("Error sending data to host.", failure);
    }
    return sent;
}

int TransferClient::WaitReadable(Channel& socket, std::int32_t seconds) {
    sys::SocketError failure;
    switch (socket.WaitReadable(seconds, &cancelled_, failure)) {
        case sys::Socket::Wait::Ready:
            return 0;
        case sys::Socket::Wait::Cancelled:
            // The run was asked to stop; that is no failure to report.
            return -1;
        case sys::Socket::Wait::TimedOut:
            error_ = TransferError::Network(kTimedOut, failure);
            return -1;
        case sys::Socket::Wait::Failed:
            break;
    }
    error_ = TransferError::Network("Error while getting socket status.", failure);
    return -1;
}

TransferClient::Deadline TransferClient::ReplyDeadline() const {
    return std::chrono::steady_clock::now() + std::chrono::seconds(TimeoutSeconds);
}

int TransferClient::WaitReadableUntil(Channel& socket, Deadline deadline) {
    auto left =
        std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        error_ = TransferError::Network(kTimedOut, sys::SocketError::Errno(ETIMEDOUT));
        return -1;
    }
    return WaitReadable(socket, static_cast<std::int32_t>(left.count()));
}

void TransferClient::MoveIntoPlace() {
    // Only a file that is in place counts as complete; the whole temporary file stays for
    // the next run to move.
    switch (localFile_.MoveTo(finalPath_)) {
        case sys::AppendFile::Move::Moved:
            completed_ = true;
            break;
        case sys::AppendFile::Move::Replaced:
            FailPlain("The file " + tempPath_ +
                      " was replaced by another file during the download, so it is not "
                      "moved to " +
                      finalPath_ + ". Download into a folder that only you can write to.");
            break;
        case sys::AppendFile::Move::Failed:
            FailSystem("Error while moving file " + tempPath_ + " to " + finalPath_);
            break;
    }
}

int TransferClient::HoldLocalFile() {
    if (localFile_.IsOpen() || localFile_.Open(tempPath_)) {
        return 0;
    }
    if (errno == EWOULDBLOCK) {
        FailPlain("Another download is writing to " + tempPath_ +
                  ". Wait until it has ended, then try again.");
    } else {
        FailSystem("Error while opening file " + tempPath_);
    }
    resumeOffset_ = "0";
    return -1;
}

int TransferClient::FindFinalFile() {
    std::int64_t finalLength = 0;
    if (!sys::ReadableFileLength(finalPath_, finalLength)) {
        return 0;
    }
    resumeOffset_ = "0";
    // A file of another length is not the file asked for; it is left alone.
    if (expectedSize_ != 0 && finalLength != expectedSize_) {
        FailPlain("The file " + finalPath_ + " is already there with " +
                  std::to_string(finalLength) + " bytes instead of " +
                  std::to_string(expectedSize_) +
                  ". Move it away or delete it, then download again.");
        return -1;
    }
    keepTrying_ = false;
    completed_ = true;
    return -1;
}

int TransferClient::PrepareLocalFile() {
    bytesPresent_ = 0;
    // The temporary file is held before the final file is looked for, so that a download
    // of the same file that ends meanwhile is seen in place.
    if (HoldLocalFile() != 0 || FindFinalFile() != 0) {
        return -1;
    }
    std::int64_t length = localFile_.Length();
    if (length >= 0) {
        // A temporary file longer than the file asked for holds something else: it is
        // not trusted, and the download starts again from the first byte.
        if (expectedSize_ != 0 && length > expectedSize_) {
            if (StartOver() != 0) {
                return -1;
            }
            length = 0;
        }
        bytesPresent_ = length;
        resumeOffset_ = std::to_string(length);
        // A whole file is moved into place by EndAttempt without asking the server.
        return length < expectedSize_ ? 0 : -1;
    }
    FailSystem("Error while opening file " + tempPath_);
    localFile_.Close();
    resumeOffset_ = "0";
    return -1;
}

int TransferClient::StartOver() {
    if (!localFile_.Truncate()) {
        FailSystem("Error while writing to file local file.");
        localFile_.Close();
        return -1;
    }
    bytesPresent_ = 0;
    resumeOffset_ = "0";
    return 0;
}

void TransferClient::CloseConnections() {
    std::string().swap(Host);
    std::string().swap(UserInfo);
    std::string().swap(Path);
    std::string().swap(Request);
    std::string().swap(Reply);
    ControlSocket.Close();
    DataSocket.Close();
}

void TransferClient::PumpMessage() {
    if (window_ != nullptr) {
        window_->PumpMessage();
    }
}

void TransferClient::NotifyProgress(std::int64_t total, std::int32_t chunk,
                                    const std::function<void()>& meanwhile) {
    if (item_ == nullptr) {
        return;
    }
    if (window_ != nullptr) {
        window_->OnChunkProgress(*item_, total, chunk, meanwhile);
    }
}

void TransferClient::FailPlain(const std::string& message) {
    error_ = TransferError::Plain(message);
    Cancel();
}

void TransferClient::FailSystem(const std::string& message) {
    error_ = TransferError::System(errno, message);
    Cancel();
}

}  // namespace transfer
