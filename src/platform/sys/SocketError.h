// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The calling thread's last socket error. Socket wrappers record either errno or a
// resolver (getaddrinfo) code here, so that one place can report both with their texts.
struct SocketError {
    int code = 0;
    std::string text;
};

// Records errno as the thread's last socket error.
void RecordSocketErrno();
// Records a code and text of a library that has its own, such as TLS's reasons.
void RecordSocketError(int code, const std::string& text);
// Records a getaddrinfo result code, with gai_strerror's text.
void RecordResolverError(int code);
SocketError LastSocketError();

}  // namespace sys
