// SPDX-License-Identifier: MIT
#include "transfer/HttpClient.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/sys/TrimmedText.h"
#include "transfer/ProxyTunnel.h"
#include "transfer/ReplyText.h"
#include "transfer/UriReference.h"

namespace transfer {

namespace {

constexpr const char* kSizeMismatch =
    "The file size on the server is different to the file size required by the download "
    "request.";
constexpr const char* kRangeRefused =
    "The server's partial answer (206) has a missing or wrong Content-Range, so its bytes "
    "cannot be placed in the file.";
constexpr int kPartialContent = 206;
constexpr int kProxyAuthenticationRequired = 407;
constexpr const char* kHttp = "HTTP";
constexpr const char* kRedirectRefused = "Redirection not supported.";

// The position after the first of the two spellings of a header name, npos when neither
// occurs.
std::size_t FindHeader(const std::string& reply, const char* name, const char* otherName) {
    auto at = reply.find(name);
    if (at != std::string::npos) {
        return at + std::strlen(name);
    }
    at = reply.find(otherName);
    return at == std::string::npos ? at : at + std::strlen(otherName);
}

std::size_t FindNoCase(const std::string& text, const std::string& lowerWord) {
    for (std::size_t at = 0; at + lowerWord.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < lowerWord.size() &&
               std::tolower(static_cast<unsigned char>(text[at + i])) == lowerWord[i]) {
            ++i;
        }
        if (i == lowerWord.size()) {
            return at;
        }
    }
    return std::string::npos;
}

// How many of the bytes belong to the header: all of them, or those up to and including
// the line feed that ends it. `lineEnds` counts the line feeds in a row, carriage returns
// between them ignored, and goes on from the bytes before.
std::size_t CountHeaderBytes(const char* bytes, std::size_t size, int& lineEnds) {
    std::size_t at = 0;
    while (at < size && lineEnds < 2) {
        char byte = bytes[at++];
        if (byte == '\n') {
            ++lineEnds;
        } else if (byte != '\r') {
            lineEnds = 0;
        }
    }
    return at;
}

constexpr std::int64_t kUnknownTotal = -1;

struct ByteRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t total = kUnknownTotal;
};

// Reads a Content-Range value, "bytes FIRST-LAST/TOTAL" where TOTAL may be "*".
bool ReadByteRange(const std::string& value, ByteRange& range) {
    auto unit = reply::SkipSpace(value, 0);
    auto dash = value.find('-', unit);
    auto slash = value.find('/', unit);
    if (FindNoCase(value.substr(unit, 5), "bytes") != 0 || dash == std::string::npos ||
        slash == std::string::npos || !reply::ReadDecimal(value, unit + 5, range.first) ||
        !reply::ReadDecimal(value, dash + 1, range.last) || range.first > range.last) {
        return false;
    }
    if (value.compare(reply::SkipSpace(value, slash + 1), 1, "*") == 0) {
        range.total = kUnknownTotal;
        return true;
    }
    return reply::ReadDecimal(value, slash + 1, range.total);
}

// The reply's Content-Range; false when it has none or one that cannot be read.
bool ReadContentRange(const std::string& reply, ByteRange& range) {
    constexpr const char* kName = "content-range:";
    auto header = FindNoCase(reply, kName);
    if (header == std::string::npos) {
        return false;
    }
    auto value = header + std::strlen(kName);
    return ReadByteRange(reply.substr(value, reply.find_first_of("\r\n", value) - value), range);
}

// The code of the reply's status line: the number after the first space that follows
// "HTTP/".
bool ReadStatus(const std::string& reply, int& status) {
    auto version = reply.find("HTTP/");
    auto space = version == std::string::npos ? version : reply.find(' ', version);
    return space != std::string::npos && reply::ReadDecimal(reply, space + 1, status);
}

// The value of the reply's Location header without blanks around it; empty when none.
std::string LocationValue(const std::string& reply) {
    // The status line comes first, so every header name follows a line feed.
    constexpr const char* kName = "\nlocation:";
    auto header = FindNoCase(reply, kName);
    if (header == std::string::npos) {
        return {};
    }
    auto value = header + std::strlen(kName);
    return sys::Trimmed(reply.substr(value, reply.find_first_of("\r\n", value) - value), " \t");
}

bool HasScheme(const UriReference& url, const char* scheme) {
    return url.Scheme && ::strcasecmp(url.Scheme->c_str(), scheme) == 0;
}

// The URL as a request line can carry it: blanks, control characters and bytes past
// ASCII percent-encoded, as browsers send them.
std::string Encoded(const std::string& url) {
    std::string encoded;
    for (unsigned char c : url) {
        if (c <= ' ' || c >= 0x7f) {
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        } else {
            encoded.push_back(static_cast<char>(c));
        }
    }
    return encoded;
}

}  // namespace

int HttpClient::QueryFileInfo(const std::string& url, const std::string& user,
                              const std::string& password, std::int64_t& size,
                              std::string& documentType, const std::string&) {
    Reset();
    SetCredentials(user, password);
    if (SetUrl(url) != 0) {
        return -1;
    }
    if (StartSockets() != 0) {
        CloseConnections();
        return -1;
    }
    int result = QuerySize(size) == 0 ? ParseContentType(documentType) : -1;
    StopSockets();
    CloseConnections();
    return result;
}

int HttpClient::Attempt() {
    PumpMessage();
    if (PrepareLocalFile() != 0) {
        return -1;
    }
    std::int64_t length = 0;
    int result = Exchange(false, length);
    if (result == 0) {
        std::int64_t offset = BodyOffset(length);
        bool fits = offset >= 0 && length == ExpectedSize() - offset;
        // A server that ignores the range sends the whole file: it replaces what is there
        // once its first bytes arrive (ReceiveBody cuts the file at the body's start).
        if (fits && offset == 0) {
            bytesPresent_ = 0;
        }
        if (fits && offset == bytesPresent_) {
            result = ReceiveBody(ControlSocket, bytesPresent_, localFile_);
        } else {
            FailPlain(MisfitReason());
            result = -1;
        }
    }
    return result;
}

int HttpClient::BuildRequest() {
    return BuildRequestFrom(ResumeOffset());
}

int HttpClient::BuildSizeRequest() {
    return BuildRequestFrom("0");
}

int HttpClient::BuildRequestFrom(const std::string& firstByte) {
    const bool forwarded = Forwarded();
    const std::string target = forwarded ? "http://" + Host + Path : Path;
    if (SetRequestText("GET " + target + " " + HttpVersion + "\r\n") != 0 ||
        AppendRequestText("Host: " + Host + "\r\n") != 0 ||
        (forwarded && !proxy_->Authorization().empty() &&
         AppendRequestText("Proxy-Authorization: " + proxy_->Authorization() + "\r\n") != 0) ||
        AppendRequestText("Range: bytes=" + firstByte + "-\r\n") != 0 ||
        AppendRequestText("User-Agent: QxFetch/" + HttpVersion + "\r\n") != 0 ||
        AppendRequestText("Connection: Close\r\n\r\n") != 0) {
        return -1;
    }
    return 0;
}

int HttpClient::Exchange(bool sizeRequest, std::int64_t& length) {
    if (Ask(sizeRequest) != 0) {
        return -1;
    }
    for (int hops = 0; RedirectStatus() != 0; ++hops) {
        if (FollowRedirect(hops) != 0 || Ask(sizeRequest) != 0) {
            return -1;
        }
    }
    if (!CheckReply()) {
        return -1;
    }
    return ParseSize(length);
}

int HttpClient::Ask(bool sizeRequest) {
    proxy_ = Proxies.For(Destination());
    int built = sizeRequest ? BuildSizeRequest() : BuildRequest();
    if (built != 0 || ConnectHost(Port, proxy_) != 0 || SendRequest() < 1) {
        return -1;
    }
    std::string().swap(Request);
    return ReadReply(ControlSocket) != 0 || RefusedByProxy() ? -1 : 0;
}

int HttpClient::RedirectStatus() const {
    int status = 0;
    if (!ReadStatus(Reply, status)) {
        return 0;
    }
    switch (status) {
        case 301:
        case 302:
        case 303:
        case 307:
        case 308:
            return status;
        default:
            return 0;
    }
}

int HttpClient::FollowRedirect(int hops) {
    ControlSocket.Close();
    const int status = RedirectStatus();
    if (hops == kMaxRedirects) {
        return RefuseRedirect(status, "more than " + std::to_string(kMaxRedirects) + " redirects");
    }
    const std::string location = LocationValue(Reply);
    if (location.empty()) {
        return RefuseRedirect(status, "no Location");
    }
    // A URL without a scheme is an HTTP URL.
    const UriReference current =
        UriReference::Split((Scheme.empty() ? "http" : Scheme) + "://" + Host + Path);
    UriReference target = UriReference::Split(location).ResolvedAgainst(current);
    if (!HasScheme(target, "http") && !HasScheme(target, "https")) {
        return RefuseRedirect(status, "to another scheme: " + target.Scheme.value_or(""));
    }
    if (Scheme == "https" && HasScheme(target, "http")) {
        return RefuseRedirect(status, "from HTTPS to HTTP");
    }
    if (target.Authority.value_or("").empty()) {
        return RefuseRedirect(status, "to no host");
    }
    // A request carries no fragment, and asks for "/" where the path is empty.
    target.Fragment.reset();
    if (target.Path.empty()) {
        target.Path = "/";
    }
    return SetUrl(Encoded(target.Text()));
}

int HttpClient::RefuseRedirect(int status, const std::string& reason) {
    error_ =
        TransferError::Protocol(std::string(kRedirectRefused) + " (" + reason + ")", status, kHttp);
    Cancel();
    return -1;
}

bool HttpClient::Forwarded() const {
    return proxy_ != nullptr && !Destination().Secure();
}

bool HttpClient::RefusedByProxy() {
    int status = 0;
    if (!Forwarded() || ParseStatus(status) != 0 || status != kProxyAuthenticationRequired) {
        return false;
    }
    FailProxyRefusal(*proxy_, {status, ProxyTunnel::StatusLine(Reply)});
    return true;
}

int HttpClient::ReadReply(Channel& socket) {
    std::string().swap(Reply);
    Reply.reserve(kHeaderLimit);
    return ReadHeader(socket);
}

int HttpClient::ReadHeader(Channel& socket) {
    // Line feeds since the last byte that was neither a line feed nor a carriage return;
    // two of them mean an empty line, the end of the header.
    int lineEnds = 0;
    const Deadline deadline = ReplyDeadline();
    while (lineEnds < 2) {
        if (HeaderRoom() == 0) {
            // The body has not begun yet, so nothing of this answer can be used.
            error_ = TransferError::Network("Error while getting HTTP header.",
                                            sys::SocketError::Errno(EMSGSIZE));
            return -1;
        }
        if (WaitReadableUntil(socket, deadline) != 0) {
            return -1;
        }
        sys::SocketError failure;
        ssize_t got = TakeHeaderPart(socket, lineEnds, failure);
        if (got < 0) {
            error_ = TransferError::Network("Error while getting HTTP header.", failure);
            return -1;
        }
        if (got == 0) {
            return 0;
        }
    }
    // Keep what comes before the line feed that ends the last header line.
    auto lastLine = Reply.rfind('\n', Reply.size() - 2);
    Reply.resize(lastLine == std::string::npos ? 0 : lastLine);
    return 0;
}

std::size_t HttpClient::HeaderRoom() const {
    std::size_t limit = RedirectStatus() != 0 ? kRedirectHeaderLimit : kHeaderLimit;
    return limit - std::min(limit, Reply.size());
}

ssize_t HttpClient::TakeHeaderPart(Channel& socket, int& lineEnds, sys::SocketError& error) {
    char arrived[kHeaderLimit];
    ssize_t seen = socket.Peek(arrived, std::min(sizeof arrived, HeaderRoom()), error);
    if (seen <= 0) {
        return seen;
    }
    int endsSeen = lineEnds;
    std::size_t wanted = CountHeaderBytes(arrived, static_cast<std::size_t>(seen), endsSeen);
    ssize_t got = socket.Receive(arrived, wanted, error);
    if (got > 0) {
        Reply.append(arrived, static_cast<std::size_t>(got));
        CountHeaderBytes(arrived, static_cast<std::size_t>(got), lineEnds);
    }
    return got;
}

int HttpClient::ParseStatus(int& status) {
    if (!ReadStatus(Reply, status)) {
        error_ =
            TransferError::Protocol("Error while getting return code from HTTP header.", -1, "");
        return -1;
    }
    return 0;
}

bool HttpClient::CheckReply() {
    int status = 0;
    if (ParseStatus(status) != 0) {
        return false;
    }
    if (status >= 200 && status <= 299) {
        return true;
    }
    // The server answered; no system call failed, so the error has no system text.
    if (status >= 300 && status <= 399) {
        error_ = TransferError::Protocol(kRedirectRefused, status, kHttp);
    } else if (status == 404) {
        error_ = TransferError::Protocol("File does not exist on the server", status, kHttp);
    } else if (status == 416) {
        error_ = TransferError::Protocol(
            "File does not exist on the server or the file size on server is different to "
            "specified file size.",
            status, kHttp);
    } else {
        error_ = TransferError::Protocol("Error code in HTTP header.", status, kHttp);
    }
    return false;
}

int HttpClient::QuerySize(std::int64_t& size) {
    return Exchange(true, size);
}

int HttpClient::ParseSize(std::int64_t& size) {
    size = 0;
    auto value = FindHeader(Reply, "Content-Length:", "Content-length:");
    std::int64_t length = 0;
    // A negative length, or one past what a file can be, is no size at all.
    if (value == std::string::npos || !reply::ReadDecimal(Reply, value, length) || length < 0) {
        error_ = TransferError::Protocol("Error while getting file size from HTTP header.", -1, "");
        return -1;
    }
    size = length;
    return 0;
}

int HttpClient::ParseContentType(std::string& documentType) {
    documentType.clear();
    auto value = FindHeader(Reply, "Content-Type:", "Content-type:");
    if (value != std::string::npos) {
        for (auto at = reply::SkipSpace(Reply, value); at < Reply.size(); ++at) {
            auto c = static_cast<unsigned char>(Reply[at]);
            if (c < '!' || c > '}') {
                break;
            }
            documentType.push_back(static_cast<char>(c));
        }
    }
    if (documentType.empty()) {
        error_ =
            TransferError::Protocol("Error while getting document type from HTTP header.", -1, "");
        return -1;
    }
    return 0;
}

std::int64_t HttpClient::BodyOffset(std::int64_t length) {
    int status = 0;
    if (ParseStatus(status) != 0) {
        return -1;
    }
    if (status != kPartialContent) {
        return 0;
    }
    // A part is placed only by its range, and only when it is a part of this file; without
    // a range only the whole file, which starts at the first byte wherever it came from.
    if (FindNoCase(Reply, "content-range:") == std::string::npos) {
        return length == ExpectedSize() ? 0 : -1;
    }
    ByteRange range;
    if (!ReadContentRange(Reply, range) || range.last - range.first + 1 != length ||
        (range.total != kUnknownTotal && range.total != ExpectedSize())) {
        return -1;
    }
    return range.first;
}

const char* HttpClient::MisfitReason() {
    int status = 0;
    ByteRange range;
    bool otherSize = ReadContentRange(Reply, range) && range.total != kUnknownTotal &&
                     range.total != ExpectedSize();
    return ParseStatus(status) == 0 && status == kPartialContent && !otherSize ? kRangeRefused
                                                                               : kSizeMismatch;
}

}  // namespace transfer
