// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <thread>

#include "platform/core/MessageTarget.h"
#include "transfer/TransferEvents.h"

namespace app {

// Carries a transfer's reports to a window, or another message target, as WM_APP messages
// sent with SendMessage: the kind of report in wParam, the report itself (on the sender's
// stack) in lParam. On the target's thread a report is handled at once; from a worker the
// sender waits until the target's thread has handled it. The target hands each message to
// its receiver with Deliver. One waiting message is dispatched only on the target's own
// thread; a worker has no messages of its own.
class WindowTransferEvents : public transfer::TransferEvents {
public:
    explicit WindowTransferEvents(core::MessageTarget& window);

    void OnProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk) override;
    void OnChunkProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk,
                         const std::function<void()>& meanwhile) override;
    void OnRunEnded(transfer::DownloadItem& item) override;
    void PumpMessage() override;

    // On the target's thread: hands the report carried by a WM_APP message to `receiver`;
    // false when the message carries none.
    static bool Deliver(std::uintptr_t wParam, std::intptr_t lParam,
                        transfer::TransferEvents& receiver);

private:
    struct Report {
        transfer::DownloadItem* item;
        std::int64_t bytes;
        std::int32_t chunk;
    };

    void Send(Notification notification, const Report& report,
              const std::function<void()>* meanwhile = nullptr);

    core::WindowHandle window_;
    core::MessageLoop& loop_;
    std::thread::id windowThread_;
};

}  // namespace app
