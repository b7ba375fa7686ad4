// The FTP reply reader and the parsers of reply codes, sizes and passive replies, fed with
// whatever a server might send on its control connection.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "transfer/CFTP.h"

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

    CFTP ftp;
    ftp.TimeoutSeconds = 1;
    ftp.GraceMilliseconds = 0;
    ftp.ControlSocket.Adopt(ends[1]);
    if (ftp.ReadReply(ftp.ControlSocket) == 0) {
        // Each parser on its own, as a reply that fails the check is never parsed further.
        const std::string reply = ftp.Reply;
        static_cast<void>(ftp.CheckReply());
        ftp.Reply = reply;
        std::int64_t length = 0;
        static_cast<void>(ftp.ParseSize(length));
        std::uint32_t address = 0;
        std::int32_t port = 0;
        static_cast<void>(ftp.ParsePassiveReply(address, port));
    }
    return 0;
}
