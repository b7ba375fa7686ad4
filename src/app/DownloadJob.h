// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/JobPrompter.h"
#include "app/JobView.h"
#include "package/Package.h"
#include "transfer/TransferError.h"
#include "transfer/TransferEvents.h"

namespace transfer {
class DownloadItem;
class TransferClient;
}  // namespace transfer

namespace app {

// The download run of a package's items, apart from any window: the status pass (what is
// on disk and what each server says of each item's size), the restart pass, the transfer
// pass that starts every item's run, the totals and the rate, and the questions at the end
// of a run. It shows everything through a view and asks through a prompter.
//
// Everything here runs on one thread, the view's. Item runs report through the events
// given at construction, which hand each report to the job on this thread (the job is
// the receiver of those reports); long work keeps the view alive by handling one waiting
// message at a time.
class DownloadJob : public transfer::TransferEvents {
public:
    static constexpr int kClosed = 0;
    // Threaded items beyond this many wait until a threaded run ends.
    static constexpr long kMaxThreadedRuns = 4;

    DownloadJob(package::Package& package, JobView& view, JobPrompter& prompter,
                transfer::TransferEvents& events);

    // The Download command: confirms the destination, checks the items again, restarts
    // them when the user chose to, and downloads.
    void Download();
    // The Exit command: stops a run on its first use and closes the view on the next.
    void Exit();
    // A request to close: at once when nothing runs; otherwise the transfers stop and the
    // view closes once the last one has ended, so that no item is destroyed under its worker.
    void RequestClose();

    // The passes, in the order a run calls them.
    bool ConfirmDestination();
    bool StatusPass();
    void RestartPass();
    void TransferPass();
    // The reports of item runs, on the job's thread.
    void OnProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk) override;
    void OnRunEnded(transfer::DownloadItem& item) override;
    void PumpMessage() override;
    // Shows the error of every item that has one on the status line, the last one staying.
    void ShowItemErrors();
    // Reads the overwrite choice: whether an existing file is replaced only on a Yes.
    void UpdateAskOverwrite();
    // Stops every run and joins its worker, before the items go. The runs' reports must
    // not wait for this thread any more: their receiver answers them at once.
    void StopWorkers();

    package::Package& Package() const { return package_; }
    bool Running() const { return running_; }
    // Whether Exit stopped the last status pass or run: what was to follow it is not started.
    bool Stopped() const { return stopped_; }
    std::uint64_t TotalBytes() const { return totalBytes_; }
    std::uint64_t DoneBytes() const { return doneBytes_; }
    bool AskOverwrite() const { return askOverwrite_; }
    // The transfer pass's rate up to its last report, in K bytes per second.
    std::uint64_t RateKiB() const;
    // Item runs started whose end has not been handled yet.
    int RunsInFlight() const { return static_cast<int>(started_.size()); }

private:
    void WaitForRunEnds();
    bool EnsureDestination();
    bool CreateFolderPath(const std::string& path);
    void ShowFolderError();
    bool CheckItem(transfer::DownloadItem& item);
    // The totals as the rows show them: the size and bytes of every row checked so far,
    // whether or not the last pass got to it.
    void CountRows();
    std::string StatusText(const transfer::DownloadItem& item, bool exists,
                           std::int64_t bytes) const;
    void UpdateRate();
    void FinishRun();
    void OpenFile(const transfer::DownloadItem& item);
    void StatusFromError(const transfer::DownloadItem& item);
    void Fail(const std::string& text);
    bool KeepRunning() const;
    bool AnyBusy() const;
    void CancelAll();
    // Starts the item's run, threaded or on this thread as the item says.
    void StartRun(transfer::DownloadItem& item);
    // Whether the item must wait: it is threaded and kMaxThreadedRuns threaded runs are
    // under way, or a run under way writes its file.
    bool MustWait(const transfer::DownloadItem& item) const;
    long ThreadedRuns() const;
    // Whether a run under way writes the file the item downloads to.
    bool FileInUse(const transfer::DownloadItem& item) const;
    // The other item whose temporary file is the item's final file, or null.
    const transfer::DownloadItem* TemporaryFileOwner(const transfer::DownloadItem& item) const;
    // Starts the waiting items that need wait no longer, in list order.
    void StartWaitingRuns();
    void Close(int code);

    package::Package& package_;
    JobView& view_;
    JobPrompter& prompter_;
    transfer::TransferEvents& events_;
    transfer::TransferError error_;
    // The size query of the status pass while it runs aside, for Exit to cancel.
    transfer::TransferClient* sizeQuery_ = nullptr;

    bool running_ = false;
    bool stopped_ = false;
    bool askOverwrite_ = true;
    bool finishShown_ = false;
    bool closePending_ = false;
    // The items whose runs were started and whose ends have not been handled yet: a few
    // threaded runs and the one on this thread. A worker still reports its run's end
    // after it cleared the item's Busy flag, so the job keeps the ends it has handled, not
    // the flags; the questions of waiting items look only here, not through all items.
    std::vector<transfer::DownloadItem*> started_;
    // Items of the pass that wait for the run of another item with the same file to end,
    // so that two transfers never write one file.
    std::vector<transfer::DownloadItem*> waiting_;
    // What each checked row counts: the size it shows and the bytes already on disk. A row
    // whose size the server did not confirm counts no more of its file than that size:
    // a file another job left under the item's name is not this item's download.
    struct RowCount {
        std::uint64_t size = 0;
        std::uint64_t bytes = 0;
    };
    std::map<const transfer::DownloadItem*, RowCount> rows_;
    std::uint64_t totalBytes_ = 0;
    std::uint64_t doneBytes_ = 0;
    std::uint64_t runBytes_ = 0;
    std::int64_t startTick_ = 0;
    std::int64_t elapsed_ = 0;
    std::int64_t lastUpdate_ = 0;
};

}  // namespace app
