// SPDX-License-Identifier: MIT
#include "platform/sys/SocketError.h"

#include <netdb.h>

#include <cerrno>

#include "platform/sys/SystemText.h"

namespace sys {

SocketError SocketError::Errno(int code) {
    return {code, SystemText(code)};
}

SocketError SocketError::Resolver(int code) {
    return {code, ::gai_strerror(code)};
}

bool SocketError::NothingYet() const {
    return code == EAGAIN || code == EWOULDBLOCK;
}

}  // namespace sys
