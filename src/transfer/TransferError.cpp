#include "transfer/TransferError.h"

#include <cerrno>

#include "platform/sys/SocketError.h"
#include "platform/sys/SystemText.h"

namespace transfer {

void TransferError::Clear() {
    *this = TransferError();
}

void TransferError::SetMessage(const std::string& message) {
    Code = -1;
    Kind = PlainMessage;
    SystemText.clear();
    Message = message;
}

void TransferError::SetSystemError(const std::string& message) {
    Code = errno;
    Kind = SystemError;
    SystemText = sys::SystemText(Code);
    Message = message;
}

void TransferError::SetNetworkError(const std::string& message) {
    sys::SocketError last = sys::LastSocketError();
    Code = last.code;
    Kind = NetworkError;
    SystemText = last.text;
    Message = message;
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

}  // namespace transfer
