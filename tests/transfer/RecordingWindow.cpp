// SPDX-License-Identifier: MIT
#include "RecordingWindow.h"

#include "transfer/DownloadItem.h"

// Notes from other threads are handed to the owner through queue_: the sender queues a pointer to
// its own Pending and sleeps on changed_ until HandleOne, run from PumpMessage or HandleUntil, has
// recorded the note and set its flag. The owner's own reports skip the queue. lock_ guards queue_,
// senders_ and the flags, but not notes, which Handle fills without it. The destructor handles
// nothing, so queued notes must be handled before it runs.
RecordingWindow::~RecordingWindow() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return senders_ == 0; });
}

void RecordingWindow::OnProgress(transfer::DownloadItem& item, std::int64_t bytes,
                                 std::int32_t chunk) {
    Send({ITEM_PROGRESS, &item, bytes, chunk});
}

void RecordingWindow::OnChunkProgress(transfer::DownloadItem& item, std::int64_t bytes,
                                      std::int32_t chunk, const std::function<void()>& meanwhile) {
    Send({ITEM_PROGRESS, &item, bytes, chunk}, &meanwhile);
}

void RecordingWindow::OnRunEnded(transfer::DownloadItem&) {
    Send({ITEM_RUN_ENDED, nullptr, 0, 0});
}

void RecordingWindow::Send(const Note& note, const std::function<void()>* meanwhile) {
    if (std::this_thread::get_id() == owner_) {
        Handle(note);
        return;
    }
    // Lives on the sender's stack while queue_ holds its address, so this call must not return
    // before the owner has set handled.
    Pending pending{note};
    std::unique_lock<std::mutex> guard(lock_);
    ++senders_;
    queue_.push_back(&pending);
    changed_.notify_all();
    if (meanwhile != nullptr) {
        // Holding the lock here would keep the owner from taking the note. It may already be
        // handled when the lock is taken again; the wait below then ends at once.
        guard.unlock();
        (*meanwhile)();
        guard.lock();
    }
    changed_.wait(guard, [&pending] { return pending.handled; });
    --senders_;
    changed_.notify_all();
}

void RecordingWindow::PumpMessage() {
    if (std::this_thread::get_id() != owner_) {
        return;
    }
    ++pumps;
    std::unique_lock<std::mutex> guard(lock_);
    HandleOne(guard);
}

void RecordingWindow::HandleUntil(const std::function<bool()>& done) {
    std::unique_lock<std::mutex> guard(lock_);
    // done runs with lock_ held, so it must not call PumpMessage, which takes the same lock.
    while (!done()) {
        changed_.wait(guard, [this] { return !queue_.empty(); });
        HandleOne(guard);
    }
}

bool RecordingWindow::HandleOne(std::unique_lock<std::mutex>& guard) {
    if (queue_.empty()) {
        return false;
    }
    Pending* pending = queue_.front();
    queue_.pop_front();
    // Released so that other threads can queue notes while onProgress runs.
    guard.unlock();
    Handle(pending->note);
    guard.lock();
    pending->handled = true;
    changed_.notify_all();
    return true;
}

void RecordingWindow::Handle(const Note& note) {
    notes.push_back(note);
    if (note.notification == ITEM_PROGRESS && onProgress) {
        onProgress(*note.item, note.chunk);
    }
}

std::vector<RecordingWindow::Note> RecordingWindow::NotesOf(
    const transfer::DownloadItem* item) const {
    std::vector<Note> found;
    for (const Note& note : notes) {
        if (note.item == item || note.item == nullptr) {
            found.push_back(note);
        }
    }
    return found;
}

int RecordingWindow::RunsEnded() const {
    int ended = 0;
    for (const Note& note : notes) {
        ended += note.notification == ITEM_RUN_ENDED ? 1 : 0;
    }
    return ended;
}
