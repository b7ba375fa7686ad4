// The HTTP response header reader and the parsers of its status, length, range and type,
// fed with whatever a server might send. The reader takes one byte per receive, so how
// the bytes are split into pieces on the wire cannot change what it reads.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/CHTTP.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 16 * 1024) {
        return 0;
    }
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        return 0;
    }
    if (size > 0 && ::write(ends[0], data, size) != static_cast<ssize_t>(size)) {
        ::close(ends[0]);
        ::close(ends[1]);
        return 0;
    }
    ::close(ends[0]);

    sys::Socket socket;
    socket.Adopt(ends[1]);
    CHTTP http;
    http.TimeoutSeconds = 1;
    if (http.ReadReply(socket) == 0 && http.CheckReply()) {
        std::int64_t length = 0;
        std::string type;
        static_cast<void>(http.ParseSize(length));
        static_cast<void>(http.ParseContentType(type));
        http.BytesPresent = length;
        static_cast<void>(http.ContinuesFile());
    }
    return 0;
}
