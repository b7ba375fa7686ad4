// SPDX-License-Identifier: MIT
#include "app/WindowTransferEvents.h"

#include "platform/core/MessageLoop.h"
#include "platform/core/Messages.h"

namespace app {

// Must run on the window's own thread, because the id taken here is what PumpMessage later
// compares with. The window must already have a loop, since Loop() is dereferenced at once.
WindowTransferEvents::WindowTransferEvents(core::MessageTarget& window)
    : window_(window.Handle()), loop_(*window.Loop()), windowThread_(std::this_thread::get_id()) {}

void WindowTransferEvents::OnProgress(transfer::DownloadItem& item, std::int64_t bytes,
                                      std::int32_t chunk) {
    Send(ITEM_PROGRESS, {&item, bytes, chunk});
}

void WindowTransferEvents::OnChunkProgress(transfer::DownloadItem& item, std::int64_t bytes,
                                           std::int32_t chunk,
                                           const std::function<void()>& meanwhile) {
    Send(ITEM_PROGRESS, {&item, bytes, chunk}, &meanwhile);
}

void WindowTransferEvents::OnRunEnded(transfer::DownloadItem& item) {
    // The two zeros are fillers: Deliver reads only the item for this kind of report.
    Send(ITEM_RUN_ENDED, {&item, 0, 0});
}

void WindowTransferEvents::Send(Notification notification, const Report& report,
                                const std::function<void()>* meanwhile) {
    // The message carries the address of a report that lives only until the caller's statement
    // ends. That works because the send returns after the handling; a queued message would leave
    // the receiver with a dangling pointer.
    core::SendMessage(window_, core::WM_APP, notification, reinterpret_cast<intptr_t>(&report),
                      meanwhile);
}

void WindowTransferEvents::PumpMessage() {
    if (std::this_thread::get_id() == windowThread_) {
        loop_.PumpMessage();
    }
}

bool WindowTransferEvents::Deliver(std::uintptr_t wParam, std::intptr_t lParam,
                                   transfer::TransferEvents& receiver) {
    const auto* report = reinterpret_cast<const Report*>(lParam);
    // The kind is checked before lParam is dereferenced, since another WM_APP message may carry
    // something other than a Report there.
    if ((wParam != ITEM_PROGRESS && wParam != ITEM_RUN_ENDED) || report == nullptr) {
        return false;
    }
    if (wParam == ITEM_PROGRESS) {
        receiver.OnProgress(*report->item, report->bytes, report->chunk);
    } else {
        receiver.OnRunEnded(*report->item);
    }
    return true;
}

}  // namespace app
