// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>

namespace transfer {

class DownloadItem;

// Where an item's run reports, and how a run on the receiver's thread stays responsive.
// Each report returns once the receiver has handled it: a run on another thread waits.
class TransferEvents {
public:
    // The kinds of report; a window receives them as these application message numbers.
    enum Notification : std::uintptr_t {
        ITEM_RUN_ENDED = 123,
        ITEM_PROGRESS = 124,
    };

    virtual ~TransferEvents() = default;

    // `chunk` bytes reached the item's file, which now holds `bytes`. A chunk of 0 is the
    // run's result: `bytes` is what the file holds at its end.
    virtual void OnProgress(DownloadItem& item, std::int64_t bytes, std::int32_t chunk) = 0;
    // The report of a received chunk, as OnProgress, from a run that can use the wait for
    // its answer: a receiver on another thread runs `meanwhile` on the run's thread once
    // the report is on its way, before the wait. A receiver on the run's own thread
    // handles the report at once and does not run it.
    virtual void OnChunkProgress(DownloadItem& item, std::int64_t bytes, std::int32_t chunk,
                                 const std::function<void()>& /*meanwhile*/) {
        OnProgress(item, bytes, chunk);
    }
    // The item's run has ended; its worker touches nothing of the item afterwards.
    virtual void OnRunEnded(DownloadItem& item) = 0;
    // Takes at most one message from the calling thread's queue and dispatches it unless it
    // is a quit request. Called once per received chunk, so it must be cheap when nothing waits.
    virtual void PumpMessage() = 0;
};

}  // namespace transfer
