// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>

#include "app/TerminalLine.h"
#include "platform/core/MessageTarget.h"
#include "transfer/TransferError.h"
#include "transfer/TransferEvents.h"

// Stands in for the download window of a command-line run: a message target without a
// window that receives an item's reports and prints one line per report as it handles it.
//   progress BYTES CHUNK
//   result BYTES completed=0|1, then "error: TEXT" when the item holds an error
//   ended
// Given a terminal line, it shows the progress there instead (bytes, rate, time left),
// replaced a few times a second, and prints the other lines as they are.
class PrintingWindow : public core::MessageTarget, public transfer::TransferEvents {
public:
    explicit PrintingWindow(std::ostream& out, app::TerminalLine* progressLine = nullptr,
                            std::int64_t expectedSize = 0)
        : out_(out), progressLine_(progressLine), expectedSize_(expectedSize) {}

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
    using Clock = std::chrono::steady_clock;

    void WriteProgress(std::int64_t bytes, std::int32_t chunk);
    void ShowProgress(std::int64_t bytes, std::int32_t chunk);

    std::ostream& out_;
    app::TerminalLine* progressLine_;
    std::int64_t expectedSize_;
    // The run's first report: when it came and the bytes on disk before it.
    Clock::time_point start_;
    std::int64_t startBytes_ = -1;
    Clock::time_point lastShown_;
    bool ended_ = false;
};
