// SPDX-License-Identifier: MIT
#include "platform/sys/ErrnoWin32.h"
#include "platform/sys/SocketError.h"

namespace sys {

// The resolver's codes are Winsock error codes (WSAHOST_NOT_FOUND), which Windows has
// texts for in the user's language.
SocketError SocketError::Resolver(int code) {
    return {code, Win32Text(static_cast<unsigned long>(code))};
}

}  // namespace sys
