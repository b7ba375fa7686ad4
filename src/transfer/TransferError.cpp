// SPDX-License-Identifier: MIT
#include "transfer/TransferError.h"

#include <algorithm>
#include <cerrno>

#include "platform/sys/SystemText.h"
#include "platform/sys/TrimmedText.h"

namespace transfer {

namespace {}  // namespace

void TransferError::Clear() {
    *this = TransferError();
}

void TransferError::SetMessage(const std::string& message) {
    Clear();
    Code = -1;
    Kind = PlainMessage;
    Message = message;
}

void TransferError::SetSystemError(const std::string& message) {
    int code = errno;
    Clear();
    Code = code;
    Kind = SystemError;
    SystemText = sys::SystemText(Code);
    Message = message;
}

void TransferError::SetNetworkError(const std::string& message, const sys::SocketError& cause) {
    Clear();
    Code = cause.code;
    Kind = NetworkError;
    SystemText = cause.text;
    Message = message;
}

void TransferError::SetProtocolError(const std::string& message, std::int32_t code,
                                     const std::string& protocol) {
    Clear();
    Code = code;
    Kind = NetworkError;
    Message = message;
    Protocol = protocol;
}

void TransferError::SetStop(const std::string& message, const TransferError& lastAttempt) {
    Clear();
    Code = lastAttempt.Code;
    Kind = SystemError;
    SystemText = lastAttempt.SystemText;
    Message = message;
    LastError = lastAttempt.Readable();
}

void TransferError::Compose(std::string& text) const {
    switch (Kind) {
        case PlainMessage:
            text = Message;
            break;
        case SystemError:
        case NetworkError:
            text = "Error: " + std::to_string(Code) + " \r " + Message + " \r " + SystemText;
            break;
        case None:
            break;
    }
}

std::string TransferError::Readable() const {
    std::string text = sys::Trimmed(OnOneLine(Message), " ");
    if (Kind == None) {
        return {};
    }
    if (!LastError.empty()) {
        return text + " Last error: " + LastError + (LastError.back() == '.' ? "" : ".");
    }
    if (Kind == PlainMessage) {
        return text;
    }
    if (!Protocol.empty()) {
        return text + " (" + Protocol + " " + std::to_string(Code) + ")";
    }
    std::string cause = OnOneLine(SystemText);
    if (!Target.empty()) {
        cause += (cause.empty() ? "" : "; ") + Target;
    }
    // A code of its own is shown; the -1 of a reply without a code, or none, is not.
    if (Code > 0 || !SystemText.empty()) {
        text = "Error " + std::to_string(Code) + ": " + text;
    }
    return cause.empty() ? text : text + " (" + cause + ")";
}

std::string TransferError::OnOneLine(const std::string& text) {
    constexpr const char* kBlank = " \r\n";
    std::string line = text;
    for (auto at = line.find_first_of("\r\n"); at != std::string::npos;
         at = line.find_first_of("\r\n", at)) {
        auto before = line.find_last_not_of(kBlank, at);
        auto first = before == std::string::npos ? 0 : before + 1;
        auto last = std::min(line.find_first_not_of(kBlank, at), line.size());
        // A break inside the text becomes one space; breaks at either end go.
        std::string joint = first == 0 || last == line.size() ? "" : " ";
        line.replace(first, last - first, joint);
        at = first + joint.size();
    }
    return line;
}

}  // namespace transfer
