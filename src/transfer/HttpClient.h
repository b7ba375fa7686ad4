// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/TransferClient.h"

namespace transfer {

// The HTTP/1.0 client: one connection and one GET with a byte range per attempt, the
// response header taken up to its empty line and not a byte further, only 2xx accepted,
// the announced length required to be exactly the missing bytes, and the body appended
// up to the expected size.
// No keep-alive, redirections, authentication, chunked or compressed bodies.
class HttpClient : public TransferClient {
public:
    // Longest response header read; a header that has not ended by then fails the attempt.
    static constexpr std::size_t kHeaderLimit = 1024;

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
    // answer, the first byte of the range for a 206 whose Content-Range names this part of
    // a file of the expected size, -1 for anything else.
    std::int64_t BodyOffset(std::int64_t length);

    const std::string HttpVersion = "HTTP/1.0";

private:
    int BuildRequestFrom(const std::string& firstByte);
    // Looks at what has arrived of the header and takes it up to the header's end, the
    // body's bytes left to the body read; counts on the line feeds. The bytes taken, 0
    // when the server has closed, -1 on error.
    ssize_t TakeHeaderPart(Channel& socket, int& lineEnds);
    // Request, connection, header and its checks, up to the announced length.
    int Exchange(bool sizeRequest, std::int64_t& length);
};

}  // namespace transfer
