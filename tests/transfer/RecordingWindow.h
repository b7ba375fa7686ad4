#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "transfer/TransferWindow.h"

// A stand-in for the download window that records each notification with the item's
// counters as they were when it arrived, and can act on a progress notification.
class RecordingWindow : public TransferWindow {
public:
    struct Note {
        Notification notification;
        std::int64_t bytes;
        std::int32_t chunk;
    };

    void SendNotification(Notification notification, CDownloadItem* item) override;
    void PumpMessage() override;

    std::vector<Note> notes;
    int pumps = 0;
    std::function<void(CDownloadItem&)> onProgress;
    std::function<void()> onPump;
};
