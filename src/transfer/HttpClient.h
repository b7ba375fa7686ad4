#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/TransferClient.h"

namespace transfer {

// The HTTP/1.0 client: one connection and one GET with a byte range per attempt, the
// response header read byte by byte, only 2xx accepted, the announced length required
// to be exactly the missing bytes, and the body appended until the server closes.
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
    int ReadReply(sys::Socket& socket) override;
    bool CheckReply() override;
    int QuerySize(std::int64_t& size) override;
    int ParseSize(std::int64_t& size) override;

    int BuildSizeRequest();
    int ReadHeader(sys::Socket& socket);
    int ParseStatus(int& status);
    int ParseContentType(std::string& documentType);
    // Whether the answer continues the temporary file where it ends (BytesPresent): any
    // answer does for an empty file, only a 206 whose range, when named, starts there for
    // a partial one.
    bool ContinuesFile();

    const std::string HttpVersion = "HTTP/1.0";

private:
    int BuildRequestFrom(const std::string& firstByte);
    // Request, connection, header and its checks, up to the announced length.
    int Exchange(bool sizeRequest, std::int64_t& length);
};

}  // namespace transfer
