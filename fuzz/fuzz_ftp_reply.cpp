// SPDX-License-Identifier: MIT
// The FTP reply reader and the parsers of reply codes, sizes and passive replies, fed with
// whatever a server might send on its control connection.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "transfer/FtpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int input = SocketWithInput(data, size);
    if (input < 0) {
        return 0;
    }

    transfer::FtpClient ftp;
    ftp.TimeoutSeconds = 1;
    ftp.GraceMilliseconds = 0;
    ftp.ControlSocket.Adopt(input);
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
