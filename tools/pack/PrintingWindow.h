#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/MessageTarget.h"
#include "transfer/TransferError.h"

// Stands in for the download window of a command-line run: a message target without a
// window that prints one line per item notification as it handles it.
//   progress BYTES CHUNK
//   result BYTES completed=0|1, then "error: TEXT" when the item holds an error
//   ended
class PrintingWindow : public core::MessageTarget {
public:
    explicit PrintingWindow(std::ostream& out) : out_(out) {}

    // "error: " and the composed error on one line, each carriage return shown as "\r".
    static std::string ErrorLine(const transfer::TransferError& error);
    // The run's end notification has been handled.
    bool Ended() const { return ended_; }

    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;

private:
    void WriteProgress(std::int64_t bytes, std::int32_t chunk);

    std::ostream& out_;
    bool ended_ = false;
};
