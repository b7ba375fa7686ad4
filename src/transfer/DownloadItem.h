// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "transfer/TransferError.h"

namespace sys {
class ByteSource;
}

namespace transfer {

class TransferClient;
class TransferEvents;
class YesNoBox;

// One entry of the download list: the package's item record, the state a download run
// keeps for it, and the local file names derived from the record.
class DownloadItem {
public:
    DownloadItem();
    // Stops a threaded run that is still going and joins its worker (as for JoinWorker,
    // the run must not be waiting for the calling thread).
    ~DownloadItem();
    DownloadItem(const DownloadItem&) = delete;
    DownloadItem& operator=(const DownloadItem&) = delete;

    // Reads the record fields in package order and derives FileName; false when the
    // record is cut short.
    [[nodiscard]] bool ReadRecord(sys::ByteSource& source);
    // Copies every field that ReadRecord reads.
    void CopyRecordTo(DownloadItem& record) const;

    // The text after the last '/' of the URL, or the whole URL when it has none.
    static std::string FileNameFromUrl(const std::string& url);
    std::string DisplayName() const;
    // An empty Folder becomes the folder of the running program.
    void ResolveFolder();
    // Derives FileName from the URL.
    void DeriveFileName();
    // Derives FileName, FinalPath and TempPath (resolving the folder first).
    void BuildPaths();
    // Whether both items download to one final file (and so one temporary file). Reads
    // only record fields, which a run leaves alone once the folder is set, so it may look
    // at an item whose run is under way.
    bool SharesFileWith(const DownloadItem& other) const;
    // Whether the item's final file is the other item's temporary file. Reads record
    // fields only, as SharesFileWith does.
    bool IsTemporaryFileOf(const DownloadItem& other) const;

    // What is on disk: `exists` when the final file is there with the item's size, or
    // any size when the item gives none (`bytes` its length),
    // otherwise `bytes` is the length of a partial temporary file. Sets Completed.
    void LocalStatus(bool& exists, std::int64_t& bytes);
    // Readies the item for a download from byte 0 by deleting its final and temporary
    // files. With `ask`, an existing final file is only deleted when `box` is answered Yes;
    // false when it is kept.
    bool PrepareFresh(bool ask, YesNoBox* box);
    // Runs the item's transfer on the calling thread; the bytes of the file at the end.
    std::int64_t RunSync(TransferEvents* window);
    // Runs the item's transfer on a worker thread that the item owns and returns 0 at once;
    // when no thread can be started, the run happens on the calling thread. The worker of
    // the item's previous threaded run is joined first, so that run must have ended: its
    // end (OnRunEnded) handled, as the worker's last act is to wait for that.
    std::int64_t RunThreaded(TransferEvents* window);
    // Waits until the worker of the last threaded run, if any, has ended. Its run must not
    // wait for the calling thread meanwhile: either its end has been handled, or its
    // receiver answers without the calling thread (a destroyed window answers at once).
    void JoinWorker();
    // Asks the live transfer, if any, to stop. Safe from any thread.
    void Cancel();

    // The record, as the package carries it.
    std::int32_t Id = 0;
    std::int32_t Index = 0;
    std::string Url;
    // Expected size in bytes, 0 when not given. Held in 64 bits so that sizes of 2 GiB
    // and more stay positive.
    std::int64_t Size = 0;
    bool ShowFileNameOnly = false;
    std::int32_t SpareNumber = 0;
    std::string Folder;
    std::int32_t Protocol = 0;
    std::string User;
    std::string Password;
    bool Threaded = true;
    std::int32_t AfterDownload = 0;
    std::string TransferType = "I";
    std::string Comment;

    // Run state, kept by the item.
    // The file is in place, as the last status check, fresh start or run found.
    bool Completed() const { return completed_; }
    // A run has started and not yet ended. Cleared by a worker thread while the window's
    // thread may read it.
    bool Busy() const { return busy_.load(); }
    // The server's size matched the record's at the last check; an invalid item is not run.
    bool Valid() const { return valid_; }
    // The status check's verdict on the server's size.
    void SetValid(bool valid) { valid_ = valid; }
    // What the last check or run of the item failed with.
    const TransferError& Error() const { return error_; }
    // The window records the outcome of its own checks of the item, and the live
    // transfer's error as a run goes on.
    void SetError(const TransferError& error) { error_ = error; }

    // Derived before every use of the files.
    const std::string& FileName() const { return fileName_; }
    const std::string& FinalPath() const { return finalPath_; }
    const std::string& TempPath() const { return tempPath_; }

    // Receiver of the run's notifications; set when a run starts.
    TransferEvents* Window() const { return window_; }
    // For a transfer driven without a run: its notifications go to `window`.
    void SetWindow(TransferEvents* window) { window_ = window; }
    // The live transfer of a run (the client for the item's protocol), or null outside a
    // run. For the window that handles a notification: the run's worker waits for the
    // answer meanwhile.
    const TransferClient* LiveTransfer() const { return transfer_.get(); }

private:
    std::int64_t Run();
    std::int64_t RunWith(TransferClient* transfer);
    void NotifyResult(std::int64_t result);
    TransferClient* CreateTransfer();
    void DestroyTransfer();
    // A new run starts without the cancel of an earlier one.
    void ForgetCancel();

    // Lets the tests put an item into a state that only a run or a check would reach.
    friend class DownloadItemTestAccess;

    bool completed_ = false;
    std::atomic<bool> busy_{false};
    bool valid_ = true;
    TransferError error_;
    std::string fileName_;
    std::string finalPath_;
    std::string tempPath_;
    TransferEvents* window_ = nullptr;

    // Guards the live transfer against a Cancel from another thread while the run that
    // owns it destroys it.
    std::mutex transferLock_;
    std::unique_ptr<TransferClient> transfer_;
    // Cancel was asked during this run, maybe before its transfer existed.
    bool cancelRequested_ = false;

    // The worker of the last threaded run. Declared last, so that it is stopped (which
    // cancels the run) and joined before anything it uses goes.
    std::jthread worker_;
};

}  // namespace transfer
