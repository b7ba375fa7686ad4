// SPDX-License-Identifier: MIT
#include "transfer/ProxyTunnel.h"

#include <cerrno>

#include "transfer/ReplyText.h"

namespace transfer {

// Turns a connection to a proxy into one to the origin: Open sends a CONNECT request, ReadHeader
// collects the answer up to its blank line, and the status code decides the result. Open has to
// succeed before the caller's own bytes are sent, since until then the proxy reads them as its
// own.
ProxyTunnel::ProxyTunnel(std::unique_ptr<Connection> lower, int timeoutSeconds,
                         const std::atomic<bool>* cancelled)
    : LayeredConnection(std::move(lower)), timeoutSeconds_(timeoutSeconds), cancelled_(cancelled) {}

ProxyTunnel::Result ProxyTunnel::Open(const std::string& authority,
                                      const std::string& authorization, sys::SocketError& error) {
    std::string request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!authorization.empty()) {
        request += "Proxy-Authorization: " + authorization + "\r\n";
    }
    request += "\r\n";
    std::string header;
    if (Send(request.data(), request.size(), error) != static_cast<ssize_t>(request.size()) ||
        !ReadHeader(header, error)) {
        return Result::Failed;
    }
    std::string status = StatusLine(header);
    auto space = status.find(' ');
    int code = 0;
    // For "HTTP/1.1 407 Denied" the space is at 8, so ReadDecimal starts at 9, stops at the next
    // space and gives 407, which ends as Refused.
    if (status.rfind("HTTP/", 0) != 0 || space == std::string::npos ||
        !reply::ReadDecimal(status, space + 1, code)) {
        error = {EPROTO, "The proxy's answer is not HTTP."};
        return Result::Failed;
    }
    if (code >= 200 && code <= 299) {
        return Result::Open;
    }
    error = {code, status};
    return Result::Refused;
}

// Without a line end, find_first_of gives npos and substr returns the whole text.
std::string ProxyTunnel::StatusLine(const std::string& header) {
    return header.substr(0, header.find_first_of("\r\n"));
}

bool ProxyTunnel::ReadHeader(std::string& header, sys::SocketError& error) {
    // Byte by byte: what follows the header already belongs to the tunnel.
    while (header.size() < kHeaderLimit) {
        if (WaitReadable(timeoutSeconds_, cancelled_, error) != sys::Socket::Wait::Ready) {
            return false;
        }
        char byte = 0;
        ssize_t got = Receive(&byte, 1, error);
        if (got <= 0) {
            if (got == 0) {
                error = {ECONNRESET, "The proxy closed the connection."};
            }
            return false;
        }
        header.push_back(byte);
        // Accepts bare line feeds as well as CRLF. The check comes before the loop's size test, so
        // a header of exactly kHeaderLimit bytes that ends here still counts.
        if (header.ends_with("\n\r\n") || header.ends_with("\n\n")) {
            return true;
        }
    }
    error = sys::SocketError::Errno(EMSGSIZE);
    return false;
}

}  // namespace transfer
