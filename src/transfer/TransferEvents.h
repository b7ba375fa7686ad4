#pragma once

#include <cstdint>

namespace transfer {

class DownloadItem;

// What a transfer needs of the download window: its item notifications, delivered as the
// application message (WM_APP) with the notification as wParam and the item as lParam,
// synchronously (the sender waits until the window has handled it), and the dispatch of
// one waiting message of the calling thread, which keeps a run on the window's thread
// responsive.
class TransferEvents {
public:
    enum Notification : std::uintptr_t {
        ITEM_RUN_ENDED = 123,
        ITEM_PROGRESS = 124,
    };

    virtual ~TransferEvents() = default;

    // Returns once the window has handled the notification. ITEM_RUN_ENDED carries no item.
    virtual void SendNotification(Notification notification, DownloadItem* item) = 0;
    // Takes at most one message from the calling thread's queue and dispatches it unless it
    // is a quit request. Called once per received chunk, so it must be cheap when nothing waits.
    virtual void PumpMessage() = 0;
};

}  // namespace transfer
