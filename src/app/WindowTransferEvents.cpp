#include "app/WindowTransferEvents.h"

#include "platform/core/Messages.h"
#include "platform/core/UiThread.h"

namespace app {

WindowTransferEvents::WindowTransferEvents(core::Window& window)
    : window_(window.Handle()), ui_(*window.Ui()), windowThread_(std::this_thread::get_id()) {}

void WindowTransferEvents::SendNotification(Notification notification,
                                            transfer::DownloadItem* item) {
    core::SendMessage(window_, core::WM_APP, notification, reinterpret_cast<intptr_t>(item));
}

void WindowTransferEvents::PumpMessage() {
    if (std::this_thread::get_id() == windowThread_) {
        ui_.PumpMessage();
    }
}

}  // namespace app
