// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sys/SocketError.h"

namespace transfer {

// The outcome of a transfer, a size check, an item run or one of the window's own file
// operations: the program's message, and for system and network failures the error
// code and the system's text for it.
class TransferError {
public:
    enum ErrorKind : std::int32_t {
        None = 0,
        SystemError = 1,
        PlainMessage = 2,
        NetworkError = 3,
    };

    // A message of the program's own, with no code (-1) and no system text.
    [[nodiscard]] static TransferError Plain(const std::string& message);
    // A failed system call: its errno value `code` with the system's text for it.
    [[nodiscard]] static TransferError System(int code, const std::string& message);
    // A failed socket call, with the failure it gave back (errno or resolver code) and its
    // text; `target` names where a failed connect or name lookup was aimed.
    [[nodiscard]] static TransferError Network(const std::string& message,
                                               const sys::SocketError& cause,
                                               const std::string& target = {});
    // A reply the client refused or could not read, where no system call failed: a network
    // error with the reply's code (and the protocol that gave it, "HTTP" or "FTP"), or -1
    // and no protocol when the reply carried no usable code. It has no system text.
    [[nodiscard]] static TransferError Protocol(const std::string& message, std::int32_t code,
                                                const std::string& protocol);
    // A refusal that every further attempt would meet again (a refused login): as Protocol,
    // but of the kind of a stop, as the run ends with it.
    [[nodiscard]] static TransferError Refusal(const std::string& message, std::int32_t code,
                                               const std::string& protocol);
    // The error that ends a series of attempts: a system error with `message`, the code and
    // system text of the last attempt's failure, and that failure in readable form.
    [[nodiscard]] static TransferError Stop(const std::string& message,
                                            const TransferError& lastAttempt);

    // No error.
    void Clear();
    // Makes this a Plain error.
    void SetMessage(const std::string& message);
    // The text shown to the user: the message alone for a plain message, code, message
    // and system text for system and network errors; left as it was for None.
    void Compose(std::string& text) const;
    // The error as one readable line for a label or a terminal, without the carriage
    // returns of Compose: "Error 111: Error while connecting to the socket. (Connection
    // refused; host 127.0.0.1, port 8080)", "File does not exist on the server (HTTP
    // 404)", and after a stop " Last error: " with the last attempt's failure. Empty for
    // None.
    [[nodiscard]] std::string Readable() const;
    // The text with every line break (and the spaces around it) made into one space.
    static std::string OnOneLine(const std::string& text);
    // Outside text (a setting, a host name) as a message may quote it: bytes outside
    // printable ASCII and the backslash escaped as \xNN, and cut after kQuotedLimit
    // characters with "..." after it.
    static std::string Quoted(const std::string& text);
    static constexpr std::size_t kQuotedLimit = 200;

    // The fields are set by the named constructors above and only read elsewhere.
    std::int32_t Code = 0;
    ErrorKind Kind = None;
    std::string SystemText;
    std::string Message;
    // The protocol whose reply code Code is; empty when Code is a system error code.
    std::string ReplyProtocol;
    // Where a failed connect or name lookup was aimed: "host NAME, port N"; empty otherwise.
    std::string Target;
    // After a stop: the readable failure of the last attempt (empty when it had none).
    std::string LastError;
};

}  // namespace transfer
