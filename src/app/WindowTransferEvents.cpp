#include "app/WindowTransferEvents.h"

#include "platform/core/MessageLoop.h"
#include "platform/core/Messages.h"

namespace app {

WindowTransferEvents::WindowTransferEvents(core::MessageTarget& window)
    : window_(window.Handle()), loop_(*window.Loop()), windowThread_(std::this_thread::get_id()) {}

void WindowTransferEvents::SendNotification(Notification notification,
                                            transfer::DownloadItem* item) {
    core::SendMessage(window_, core::WM_APP, notification, reinterpret_cast<intptr_t>(item));
}

void WindowTransferEvents::PumpMessage() {
    if (std::this_thread::get_id() == windowThread_) {
        loop_.PumpMessage();
    }
}

}  // namespace app
