#include "RecordingWindow.h"

#include "transfer/CDownloadItem.h"

void RecordingWindow::SendNotification(Notification notification, CDownloadItem* item) {
    if (item == nullptr) {
        notes.push_back({notification, 0, 0});
        return;
    }
    notes.push_back({notification, item->NotifyBytes, item->NotifyChunk});
    if (notification == ITEM_PROGRESS && onProgress) {
        onProgress(*item);
    }
}

void RecordingWindow::PumpMessage() {
    ++pumps;
    if (onPump) {
        onPump();
    }
}
