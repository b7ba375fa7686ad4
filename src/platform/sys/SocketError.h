// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// Why a socket call failed, as the call gives it back: errno or a resolver (getaddrinfo)
// code, or the code and text of a library that has its own, such as TLS's reasons, so
// that one place can report all of them with their texts. A code of 0 means no failure.
struct SocketError {
    int code = 0;
    std::string text;

    // `code` (an errno value) with the system's text for it.
    static SocketError Errno(int code);
    // A getaddrinfo result code, with the system's text for it (gai_strerror's; on Windows
    // the Winsock code's).
    static SocketError Resolver(int code);
    // Whether the call only found nothing to take yet (EAGAIN): a wait comes first.
    bool NothingYet() const;
};

}  // namespace sys
