#pragma once

#include <cstdint>
#include <string>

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

    void Clear();
    void SetMessage(const std::string& message);
    // Records errno of the calling thread with its text.
    void SetSystemError(const std::string& message);
    // Records the calling thread's last socket error (errno or resolver code) with its text.
    void SetNetworkError(const std::string& message);
    // The text shown to the user: the message alone for a plain message, code, message
    // and system text for system and network errors; left as it was for None.
    void Compose(std::string& text) const;

    std::int32_t Code = 0;
    ErrorKind Kind = None;
    std::string SystemText;
    std::string Message;
};

}  // namespace transfer
