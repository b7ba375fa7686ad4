// SPDX-License-Identifier: MIT
#include <cerrno>

#include "transfer/ConnectionFactory.h"

namespace transfer {

// TLS on Windows will be Schannel's; until then an https:// URL fails with a message that
// says so, after no byte has been sent to the server.
ConnectionFactory::Result ConnectionFactory::Secure(std::unique_ptr<Connection>& connection,
                                                    const std::string&,
                                                    sys::SocketError& error) const {
    connection.reset();
    error = {ENOTSUP, "HTTPS is not available in this build yet."};
    return Result::NotSecured;
}

}  // namespace transfer
