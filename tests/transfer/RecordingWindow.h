// SPDX-License-Identifier: MIT
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "transfer/TransferEvents.h"

// A stand-in for the download window, owned by the thread that creates it. It records
// each report as it was handled, and can act on a progress report. Like a real window, a
// notification sent from another thread waits until the owner handles it, which the owner does
// while it pumps or waits in HandleUntil.
class RecordingWindow : public transfer::TransferEvents {
public:
    RecordingWindow() = default;
    // Waits until no other thread is still returning from a send.
    ~RecordingWindow() override;
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    struct Note {
        Notification notification;
        transfer::DownloadItem* item;
        std::int64_t bytes;
        std::int32_t chunk;
    };

    void OnProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk) override;
    // Runs `meanwhile` on a sending thread after the report is queued, as a window does.
    void OnChunkProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk,
                         const std::function<void()>& meanwhile) override;
    void OnRunEnded(transfer::DownloadItem& item) override;
    void PumpMessage() override;
    // Handles notifications of other threads until `done` holds; the owner thread only.
    void HandleUntil(const std::function<bool()>& done);
    // The notes about one item (ITEM_RUN_ENDED carries none and is kept for all).
    std::vector<Note> NotesOf(const transfer::DownloadItem* item) const;
    int RunsEnded() const;

    std::vector<Note> notes;
    int pumps = 0;
    // Called with the item and the chunk of each progress report as it is handled.
    std::function<void(transfer::DownloadItem&, std::int32_t)> onProgress;

private:
    struct Pending {
        Note note;
        bool handled = false;
    };

    void Send(const Note& note, const std::function<void()>* meanwhile = nullptr);
    void Handle(const Note& note);
    bool HandleOne(std::unique_lock<std::mutex>& guard);

    std::thread::id owner_ = std::this_thread::get_id();
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Pending*> queue_;
    int senders_ = 0;
};
