#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/core/MessageTarget.h"
#include "transfer/TransferError.h"
#include "transfer/TransferEvents.h"

// Stands in for the download window of a command-line run: a message target without a
// window that receives an item's reports and prints one line per report as it handles it.
//   progress BYTES CHUNK
//   result BYTES completed=0|1, then "error: TEXT" when the item holds an error
//   ended
class PrintingWindow : public core::MessageTarget, public transfer::TransferEvents {
public:
    explicit PrintingWindow(std::ostream& out) : out_(out) {}

    // "error: " and the error as one readable line.
    static std::string ErrorLine(const transfer::TransferError& error);
    // The run's end notification has been handled.
    bool Ended() const { return ended_; }

    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    void OnProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk) override;
    void OnRunEnded(transfer::DownloadItem& item) override;
    // The reports reach it through its loop, which pumps itself.
    void PumpMessage() override {}

private:
    void WriteProgress(std::int64_t bytes, std::int32_t chunk);

    std::ostream& out_;
    bool ended_ = false;
};
