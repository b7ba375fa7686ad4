// SPDX-License-Identifier: MIT
#include <netdb.h>

#include "platform/sys/SocketError.h"

namespace sys {

SocketError SocketError::Resolver(int code) {
    return {code, ::gai_strerror(code)};
}

}  // namespace sys
