#pragma once

#include <thread>

#include "platform/core/MessageTarget.h"
#include "transfer/TransferEvents.h"

namespace app {

// Carries a transfer's notifications to a window, or another message target, as WM_APP
// messages (the notification in wParam, the item in lParam) through SendMessage: handled
// at once on the window's thread, and from a worker the sender waits until the window's
// thread has handled it. One waiting message is dispatched only on the window's own
// thread; a worker has no window messages of its own.
class WindowTransferEvents : public transfer::TransferEvents {
public:
    explicit WindowTransferEvents(core::MessageTarget& window);

    void SendNotification(Notification notification, transfer::DownloadItem* item) override;
    void PumpMessage() override;

private:
    core::WindowHandle window_;
    core::MessageLoop& loop_;
    std::thread::id windowThread_;
};

}  // namespace app
