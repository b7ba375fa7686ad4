// SPDX-License-Identifier: MIT
#include "transfer/TransferError.h"

#include <algorithm>

#include "platform/sys/SystemText.h"
#include "platform/sys/TrimmedText.h"

namespace transfer {

// Builds the error values a transfer ends with and turns them into text. The factories fill the
// fields, and Compose and Readable choose their layout from which fields are set: Kind first, then
// in Readable LastError, ReplyProtocol and finally SystemText with Target. Stop stores the
// previous error already rendered, so a chain of failures stays one flat object.
TransferError TransferError::Plain(const std::string& message) {
    TransferError error;
    error.Code = -1;
    error.Kind = PlainMessage;
    error.Message = message;
    return error;
}

TransferError TransferError::System(int code, const std::string& message) {
    TransferError error;
    error.Code = code;
    error.Kind = SystemError;
    error.SystemText = sys::SystemText(code);
    error.Message = message;
    return error;
}

TransferError TransferError::Network(const std::string& message, const sys::SocketError& cause,
                                     const std::string& target) {
    TransferError error;
    error.Code = cause.code;
    error.Kind = NetworkError;
    error.SystemText = cause.text;
    error.Message = message;
    error.Target = target;
    return error;
}

// SystemText stays empty, and a filled ReplyProtocol makes Readable put the code behind the
// message, as in "(HTTP 404)". With -1 and no protocol Readable shows the message alone.
TransferError TransferError::Protocol(const std::string& message, std::int32_t code,
                                      const std::string& protocol) {
    TransferError error;
    error.Code = code;
    error.Kind = NetworkError;
    error.Message = message;
    error.ReplyProtocol = protocol;
    return error;
}

TransferError TransferError::Refusal(const std::string& message, std::int32_t code,
                                     const std::string& protocol) {
    TransferError error = Protocol(message, code, protocol);
    error.Kind = SystemError;
    return error;
}

// A last attempt without an error gives Code 0 and an empty LastError, so Readable then shows only
// the message.
TransferError TransferError::Stop(const std::string& message, const TransferError& lastAttempt) {
    TransferError error;
    error.Code = lastAttempt.Code;
    error.Kind = SystemError;
    error.SystemText = lastAttempt.SystemText;
    error.Message = message;
    error.LastError = lastAttempt.Readable();
    return error;
}

// Replacing the whole object also drops Target, ReplyProtocol and LastError, which would otherwise
// steer Readable.
void TransferError::Clear() {
    *this = TransferError();
}

void TransferError::SetMessage(const std::string& message) {
    *this = Plain(message);
}

// LastError and Target do not appear here; only Readable shows them.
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
    // This must precede the code branches: Stop copied the code and system text from the last
    // attempt, and LastError already contains them.
    if (!LastError.empty()) {
        return text + " Last error: " + LastError + (LastError.back() == '.' ? "" : ".");
    }
    if (Kind == PlainMessage) {
        return text;
    }
    if (!ReplyProtocol.empty()) {
        return text + " (" + ReplyProtocol + " " + std::to_string(Code) + ")";
    }
    std::string cause = OnOneLine(SystemText);
    if (!Target.empty()) {
        cause += (cause.empty() ? "" : "; ") + Target;
    }
    // A code of its own is shown; the -1 of a reply without a code, or none, is not.
    if (Code > 0 || !SystemText.empty()) {
        // A negative code, as a resolver may give, still gets here when it has a system text.
        text = "Error " + std::to_string(Code) + ": " + text;
    }
    return cause.empty() ? text : text + " (" + cause + ")";
}

// The limit counts input bytes, and an escaped byte takes four characters, so the result can be
// longer than the limit.
std::string TransferError::Quoted(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string quoted;
    for (std::size_t at = 0; at < std::min(text.size(), kQuotedLimit); ++at) {
        // Unsigned, because a negative char shifted right would index before kHex.
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            quoted += static_cast<char>(c);
        } else {
            quoted += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xf];
        }
    }
    return text.size() > kQuotedLimit ? quoted + "..." : quoted;
}

std::string TransferError::OnOneLine(const std::string& text) {
    constexpr const char* kBlank = " \r\n";
    std::string line = text;
    for (auto at = line.find_first_of("\r\n"); at != std::string::npos;
         at = line.find_first_of("\r\n", at)) {
        // For "a \r\n b" the break is at 2, before is 0, first is 1 and last is 5; the four blanks
        // become one space, giving "a b".
        auto before = line.find_last_not_of(kBlank, at);
        auto first = before == std::string::npos ? 0 : before + 1;
        auto last = std::min(line.find_first_not_of(kBlank, at), line.size());
        // A break inside the text becomes one space; breaks at either end go.
        std::string joint = first == 0 || last == line.size() ? "" : " ";
        line.replace(first, last - first, joint);
        // The search resumes behind the joint, where no handled break remains, so the loop ends.
        at = first + joint.size();
    }
    return line;
}

}  // namespace transfer
