/*
 * Passes transfer notifications to the window as WM_APP messages, the notification in wParam and
 * the item's address in lParam, and pumps the window's messages only on the thread that
 * constructed the object.
 */
#include "app/MessageTransferWindow.h"

#include "platform/core/Messages.h"
#include "platform/core/UiThread.h"

MessageTransferWindow::MessageTransferWindow(core::Window& window)
    : window_(window.Handle()), ui_(*window.Ui()), windowThread_(std::this_thread::get_id()) {}

void MessageTransferWindow::SendNotification(Notification notification,
                                             transfer::DownloadItem* item) {
    core::SendMessage(window_, core::WM_APP, notification, reinterpret_cast<intptr_t>(item));
}

void MessageTransferWindow::PumpMessage() {
    if (std::this_thread::get_id() == windowThread_) {
        ui_.PumpMessage();
    }
}
