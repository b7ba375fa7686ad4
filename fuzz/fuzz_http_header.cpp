// SPDX-License-Identifier: MIT
// The HTTP response header reader and the parsers of its status, length, range and type,
// fed with whatever a server might send, all of it arrived at once. The reader takes what
// has arrived only up to the header's end; the header split over many pieces is the
// transfer tests' (ConnectionStackTest, HttpScriptedTest).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "transfer/HttpClient.h"

namespace {

// The client with the bytes of its temporary file set by hand, as a download sets them.
class PartialFileClient : public transfer::HttpClient {
public:
    void SetBytesPresent(std::int64_t bytes) { bytesPresent_ = bytes; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int input = SocketWithInput(data, size);
    if (input < 0) {
        return 0;
    }

    transfer::Channel socket;
    socket.Adopt(input);
    PartialFileClient http;
    http.TimeoutSeconds = 1;
    if (http.ReadReply(socket) == 0 && http.CheckReply()) {
        std::int64_t length = 0;
        std::string type;
        static_cast<void>(http.ParseSize(length));
        static_cast<void>(http.ParseContentType(type));
        http.SetBytesPresent(length);
        static_cast<void>(http.BodyOffset(length));
    }
    return 0;
}
