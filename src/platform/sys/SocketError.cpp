// SPDX-License-Identifier: MIT
#include "platform/sys/SocketError.h"

#include <cerrno>

#include "platform/sys/SystemText.h"

namespace sys {

// Pairs errno values with their system text and recognises the two that mean "nothing yet".
SocketError SocketError::Errno(int code) {
    return {code, SystemText(code)};
}

bool SocketError::NothingYet() const {
    return code == EAGAIN || code == EWOULDBLOCK;
}

}  // namespace sys
