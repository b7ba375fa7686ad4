// SPDX-License-Identifier: MIT
#include "platform/sys/SocketError.h"

#include <netdb.h>

#include <cerrno>

#include "platform/sys/SystemText.h"

namespace sys {
namespace {

thread_local SocketError lastError;

}  // namespace

void RecordSocketErrno() {
    int code = errno;
    lastError = {code, SystemText(code)};
}

void RecordSocketError(int code, const std::string& text) {
    lastError = {code, text};
}

void RecordResolverError(int code) {
    lastError = {code, ::gai_strerror(code)};
}

SocketError LastSocketError() {
    return lastError;
}

}  // namespace sys
