// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/ProxySettings.h"
#include "transfer/TransferClient.h"

namespace transfer {

// The HTTP/1.0 client: one connection and one GET with a byte range per attempt, the
// response header taken up to its empty line and not a byte further, only 2xx accepted,
// the announced length required to be exactly the missing bytes, and the body appended
// up to the expected size.
// A redirection (301, 302, 303, 307, 308) is followed on a new connection, up to
// kMaxRedirects per request; the URL it leads to serves the rest of the run, so that a
// resumed attempt goes there directly. Through an HTTP proxy, an http:// request names
// the whole URL and carries the proxy's credentials; an https:// request goes through a
// tunnel and looks as it does directly. No keep-alive, authentication, chunked or
// compressed bodies.
class HttpClient : public TransferClient {
public:
    // Longest response header read; a header that has not ended by then fails the attempt.
    static constexpr std::size_t kHeaderLimit = 1024;
    // Longest header of a redirection that is followed: its Location alone may be longer
    // than kHeaderLimit (signed links to file stores), and no body of it is read.
    static constexpr std::size_t kRedirectHeaderLimit = 16 * 1024;
    // Redirections followed for one request; the next one fails it.
    static constexpr int kMaxRedirects = 10;

    HttpClient() = default;
    ~HttpClient() override = default;

    int QueryFileInfo(const std::string& url, const std::string& user, const std::string& password,
                      std::int64_t& size, std::string& documentType,
                      const std::string& transferType) override;
    int Attempt() override;
    int BuildRequest() override;
    int ReadReply(Channel& socket) override;
    bool CheckReply() override;
    int QuerySize(std::int64_t& size) override;
    int ParseSize(std::int64_t& size) override;

    int BuildSizeRequest();
    int ReadHeader(Channel& socket);
    int ParseStatus(int& status);
    int ParseContentType(std::string& documentType);
    // Where the body of an answer of `length` bytes belongs in the file: 0 for a whole-file
    // answer (a 206 without Content-Range included when it has the whole expected size),
    // the first byte of the range for a 206 whose Content-Range names this part of a file
    // of the expected size, -1 for anything else.
    std::int64_t BodyOffset(std::int64_t length);

    const std::string HttpVersion = "HTTP/1.0";
    // The proxies requests go through; the process's environment unless told otherwise.
    ProxySettings Proxies = ProxySettings::OfProcess();

private:
    // Whether the request goes to a proxy that forwards it, rather than to the origin or
    // through a tunnel.
    bool Forwarded() const;
    // Whether a forwarding proxy asked for credentials it did not get (407), which
    // records its refusal.
    bool RefusedByProxy();
    int BuildRequestFrom(const std::string& firstByte);
    // Looks at what has arrived of the header and takes it up to the header's end, the
    // body's bytes left to the body read; counts on the line feeds. The bytes taken, 0
    // when the server has closed, -1 on error.
    ssize_t TakeHeaderPart(Channel& socket, int& lineEnds, sys::SocketError& error);
    // Request, connection, header and its checks, up to the announced length, following
    // redirections.
    int Exchange(bool sizeRequest, std::int64_t& length);
    // One request to the current URL on a new connection, and the header of its reply.
    int Ask(bool sizeRequest);
    // How many more bytes the header may have: kHeaderLimit in all, kRedirectHeaderLimit
    // once the status says it is a redirection that is followed.
    std::size_t HeaderRoom() const;
    // The status of a reply that sends the request elsewhere and is followed; 0 for any
    // other reply.
    int RedirectStatus() const;
    // Makes the reply's Location, resolved against the current URL, the URL of the run;
    // `hops` redirections of this request were followed before.
    int FollowRedirect(int hops);
    // Why an answer's body does not fit the file: a 206 whose Content-Range is missing or
    // names no part of this file, or (any other answer, a range of another file size) a
    // size other than the expected one.
    const char* MisfitReason();
    // Stops the run: the same request would be sent the same way again.
    int RefuseRedirect(int status, const std::string& reason);

    // The proxy of the current exchange, nullptr when it goes directly.
    const ProxyServer* proxy_ = nullptr;
};

}  // namespace transfer
