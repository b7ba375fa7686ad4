// SPDX-License-Identifier: MIT
#include "transfer/ProxyTunnel.h"

#include <cerrno>

#include "platform/sys/SocketError.h"
#include "transfer/ReplyText.h"

namespace transfer {

ProxyTunnel::ProxyTunnel(sys::Socket& socket, int timeoutSeconds,
                         const std::atomic<bool>* cancelled)
    : socket_(socket), timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

ProxyTunnel::Result ProxyTunnel::Open(const std::string& authority,
                                      const std::string& authorization) {
    std::string request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!authorization.empty()) {
        request += "Proxy-Authorization: " + authorization + "\r\n";
    }
    request += "\r\n";
    std::string header;
    if (socket_.Send(request.data(), request.size()) != static_cast<ssize_t>(request.size()) ||
        !ReadHeader(header)) {
        return Result::Failed;
    }
    std::string status = StatusLine(header);
    auto space = status.find(' ');
    int code = 0;
    if (status.rfind("HTTP/", 0) != 0 || space == std::string::npos ||
        !reply::ReadDecimal(status, space + 1, code)) {
        sys::RecordSocketError(EPROTO, "The proxy's answer is not HTTP.");
        return Result::Failed;
    }
    if (code >= 200 && code <= 299) {
        return Result::Open;
    }
    sys::RecordSocketError(code, status);
    return Result::Refused;
}

std::string ProxyTunnel::StatusLine(const std::string& header) {
    return header.substr(0, header.find_first_of("\r\n"));
}

bool ProxyTunnel::ReadHeader(std::string& header) {
    // Byte by byte: what follows the header already belongs to the tunnel.
    while (header.size() < kHeaderLimit) {
        if (socket_.WaitReadable(timeoutSeconds_, cancelled_) != sys::Socket::Wait::Ready) {
            return false;
        }
        char byte = 0;
        ssize_t got = socket_.Receive(&byte, 1);
        if (got <= 0) {
            if (got == 0) {
                sys::RecordSocketError(ECONNRESET, "The proxy closed the connection.");
            }
            return false;
        }
        header.push_back(byte);
        if (header.ends_with("\n\r\n") || header.ends_with("\n\n")) {
            return true;
        }
    }
    errno = EMSGSIZE;
    sys::RecordSocketErrno();
    return false;
}

}  // namespace transfer
