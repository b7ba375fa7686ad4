// SPDX-License-Identifier: MIT
#include "transfer/DownloadItem.h"

#include <system_error>
#include <thread>

#include "platform/sys/ByteSource.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/Paths.h"
#include "transfer/MakeTransferClient.h"
#include "transfer/TransferEvents.h"
#include "transfer/YesNoBox.h"

namespace transfer {

DownloadItem::DownloadItem() = default;

// Destroying worker_ requests a stop and joins the thread, so this waits for a threaded run to
// end; the stop callback set in RunThreaded turns the request into a Cancel.
DownloadItem::~DownloadItem() = default;

bool DownloadItem::ReadRecord(sys::ByteSource& source) {
    std::uint32_t size = 0;
    std::uint8_t showFileNameOnly = 0;
    std::uint8_t threaded = 0;
    // The order of the reads is the record's format. The chain stops at the first failure, yet
    // Size, both flags and the file name are still set below, so the item is a whole record only
    // when true is returned.
    bool complete = source.ReadI32(Id) && source.ReadI32(Index) && source.ReadCountedText(Url) &&
                    source.ReadU32(size) && source.ReadU8(showFileNameOnly) &&
                    source.ReadI32(SpareNumber) && source.ReadCountedText(Folder) &&
                    source.ReadI32(Protocol) && source.ReadCountedText(User) &&
                    source.ReadCountedText(Password) && source.ReadCountedText(TransferType) &&
                    source.ReadU8(threaded) && source.ReadI32(AfterDownload) &&
                    source.ReadCountedText(Comment);
    Size = size;
    ShowFileNameOnly = showFileNameOnly != 0;
    Threaded = threaded != 0;
    DeriveFileName();
    return complete;
}

// Leaves out the derived name, the paths and the state of a run; the target keeps its own until
// BuildPaths or a run renews them.
void DownloadItem::CopyRecordTo(DownloadItem& record) const {
    record.Id = Id;
    record.Index = Index;
    record.Url = Url;
    record.Size = Size;
    record.ShowFileNameOnly = ShowFileNameOnly;
    record.SpareNumber = SpareNumber;
    record.Folder = Folder;
    record.Protocol = Protocol;
    record.User = User;
    record.Password = Password;
    record.TransferType = TransferType;
    record.Threaded = Threaded;
    record.AfterDownload = AfterDownload;
    record.Comment = Comment;
}

std::string DownloadItem::FileNameFromUrl(const std::string& url) {
    return sys::FileNameOf(url);
}

std::string DownloadItem::DisplayName() const {
    return ShowFileNameOnly ? FileNameFromUrl(Url) : Url;
}

void DownloadItem::ResolveFolder() {
    // Changes the stored Folder, so comparisons and copies made afterwards see the program folder
    // instead of an empty text.
    if (Folder.empty()) {
        Folder = sys::ProgramFolder();
    }
}

void DownloadItem::DeriveFileName() {
    fileName_ = FileNameFromUrl(Url);
}

namespace {

// An item downloads into this prefix and its file name, then renames the file.
constexpr const char* kTemporaryPrefix = "tmp_";

}  // namespace

// Name and folder have to be settled before they are joined: the folder "/d" and the name "a.zip"
// give "/d/a.zip" and "/d/tmp_a.zip".
void DownloadItem::BuildPaths() {
    DeriveFileName();
    ResolveFolder();
    finalPath_ = Folder + "/" + fileName_;
    tempPath_ = Folder + "/" + kTemporaryPrefix + fileName_;
}

// Folders are compared as text, so an empty Folder matches only another empty one. The names come
// fresh from the URLs, so BuildPaths need not have run.
bool DownloadItem::SharesFileWith(const DownloadItem& other) const {
    return Folder == other.Folder && FileNameFromUrl(Url) == FileNameFromUrl(other.Url);
}

// Not symmetric: an item named "tmp_a.zip" is the temporary file of "a.zip" in the same folder,
// but not the other way round.
bool DownloadItem::IsTemporaryFileOf(const DownloadItem& other) const {
    return Folder == other.Folder &&
           FileNameFromUrl(Url) == kTemporaryPrefix + FileNameFromUrl(other.Url);
}

// Gives the final file's length when it exists, otherwise the length of the partial temporary
// file, or 0 with neither. A Size of 0 accepts a final file of any length.
void DownloadItem::LocalStatus(bool& exists, std::int64_t& bytes) {
    exists = false;
    bytes = 0;
    BuildPaths();
    // A final file of another length than the item's is not the item's file: the run
    // refuses to take it for complete, and so does the check.
    if (sys::ReadableFileLength(finalPath_, bytes) && (Size == 0 || bytes == Size)) {
        exists = true;
    } else if (!sys::ReadableFileLength(tempPath_, bytes)) {
        // Clears what the first test may have left: for an item of 100 bytes, a final file of 80
        // and no temporary file would otherwise report 80.
        bytes = 0;
    }
    completed_ = exists;
}

// Returns false only when the final file exists, asking is wanted, and the answer is no or there
// is no box to ask with. Both files then stay and completed_ remains true.
bool DownloadItem::PrepareFresh(bool ask, YesNoBox* box) {
    completed_ = false;
    BuildPaths();
    std::int64_t length = 0;
    if (sys::ReadableFileLength(finalPath_, length)) {
        completed_ = true;
        if (ask &&
            (box == nullptr ||
             !box->AskYesNo("File " + finalPath_ + " already exists. Do you wish to overwrite?",
                            "Warning"))) {
            return false;
        }
    }
    // Either file may be missing; a file that stays is found again by the transfer.
    static_cast<void>(sys::RemoveFile(finalPath_));
    static_cast<void>(sys::RemoveFile(tempPath_));
    completed_ = false;
    return true;
}

std::int64_t DownloadItem::RunSync(TransferEvents* window) {
    window_ = window;
    busy_ = true;
    // Drops a cancel left from an earlier run, which would otherwise stop this one as soon as its
    // client is made.
    ForgetCancel();
    return Run();
}

std::int64_t DownloadItem::RunThreaded(TransferEvents* window) {
    // The previous worker must have ended before the members it uses are set again. A thread
    // cannot join itself, so this must not be called from a callback of the item's own threaded
    // run.
    JoinWorker();
    window_ = window;
    // Set before the thread starts, so the item doesn't look idle in the time before the worker
    // reaches Run.
    busy_ = true;
    ForgetCancel();
    try {
        worker_ = std::jthread([this](std::stop_token stop) {
            // A stop request of the owner (the item going away) cancels the run.
            std::stop_callback cancel(stop, [this] { Cancel(); });
            Run();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the run still happens, on the calling thread.
        Run();
    }
    // The result is not known here; it reaches the window through OnProgress, followed by
    // OnRunEnded.
    return 0;
}

void DownloadItem::JoinWorker() {
    // Joining a thread object without a thread throws, as before the first threaded run.
    if (worker_.joinable()) {
        worker_.join();
    }
}

// May be called from another thread than the run's. The lock keeps transfer_ alive during the
// call, and the flag covers the time before CreateTransfer has made the client.
void DownloadItem::Cancel() {
    std::lock_guard<std::mutex> guard(transferLock_);
    cancelRequested_ = true;
    if (transfer_ != nullptr) {
        transfer_->Cancel();
    }
}

std::int64_t DownloadItem::Run() {
    std::int64_t result = 0;
    // An item that is not valid transfers nothing and returns 0, but still clears busy_ and
    // reports its end, so a waiting window is not left hanging.
    if (valid_) {
        busy_ = true;
        result = RunWith(CreateTransfer());
        // The client is gone and busy_ is false before OnRunEnded is called, so the handler sees
        // an item at rest.
        DestroyTransfer();
    }
    busy_ = false;
    if (window_ != nullptr) {
        window_->OnRunEnded(*this);
    }
    return result;
}

std::int64_t DownloadItem::RunWith(TransferClient* transfer) {
    completed_ = false;
    std::int64_t result = 0;
    if (transfer == nullptr) {
        error_ = TransferError::Plain("Unable to create a socket!");
    } else {
        ResolveFolder();
        BuildPaths();
        // Without a name the final path would be just the folder and a slash, so the client isn't
        // started.
        if (fileName_.empty()) {
            error_ = TransferError::Plain("URL file name not specified!");
        } else {
            result = transfer->Download(Url, finalPath_, tempPath_, Size, User, Password,
                                        TransferType, this);
            error_ = transfer->Error();
        }
        completed_ = transfer->Completed();
    }
    // Sent after failures too, with error_ and completed_ already set, so the window can read them
    // from the item.
    NotifyResult(result);
    return result;
}

void DownloadItem::NotifyResult(std::int64_t result) {
    if (window_ != nullptr) {
        window_->OnProgress(*this, result, 0);
    }
}

// Storing the client and testing the flag under one lock leaves no gap: a Cancel on another thread
// either finds transfer_ or has its flag seen here. The returned pointer remains owned by
// transfer_ and is valid until DestroyTransfer.
TransferClient* DownloadItem::CreateTransfer() {
    std::lock_guard<std::mutex> guard(transferLock_);
    transfer_ = MakeTransferClient(Protocol);
    // A cancel that came before the worker got this far still stops the run.
    if (cancelRequested_ && transfer_ != nullptr) {
        transfer_->Cancel();
    }
    return transfer_.get();
}

// Has to run before the worker starts; called later, it could wipe out a cancel meant for the new
// run.
void DownloadItem::ForgetCancel() {
    std::lock_guard<std::mutex> guard(transferLock_);
    cancelRequested_ = false;
}

// Under the lock, a Cancel on another thread either finishes with the client first or finds none.
void DownloadItem::DestroyTransfer() {
    std::lock_guard<std::mutex> guard(transferLock_);
    transfer_.reset();
}

}  // namespace transfer
