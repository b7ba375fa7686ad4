// SPDX-License-Identifier: MIT
#include "app/DownloadJob.h"

#include <algorithm>
#include <filesystem>
#include <new>

#include "app/ExpandHome.h"
#include "app/FormatCount.h"
#include "platform/sys/LocalFiles.h"
#include "transfer/DownloadItem.h"
#include "transfer/MakeTransferClient.h"

namespace app {

namespace {

constexpr int kSizeColumn = 1;
constexpr int kBytesColumn = 2;
constexpr int kStatusColumn = 3;
constexpr std::int64_t kBarIntervalMs = 100;
constexpr std::int64_t kRateIntervalMs = 250;

std::string Composed(const transfer::TransferError& error) {
    std::string text;
    error.Compose(text);
    return text;
}

}  // namespace

DownloadJob::DownloadJob(package::Package& package, JobView& view, JobPrompter& prompter,
                         transfer::TransferEvents& events)
    : package_(package), view_(view), prompter_(prompter), events_(events) {}

// ---------------------------------------------------------------------------------------
// Commands

void DownloadJob::Download() {
    view_.SetBusy(true);
    view_.EnableRunControls(false);
    view_.Refresh();
    if (!ConfirmDestination() || stopped_) {
        view_.SetBusy(false);
        view_.EnableRunControls(true);
        return;
    }
    UpdateAskOverwrite();
    if (view_.RestartChosen()) {
        RestartPass();
    }
    TransferPass();
}

void DownloadJob::Exit() {
    if (running_ || AnyBusy() || !waiting_.empty()) {
        CancelAll();
        running_ = false;
        stopped_ = true;
    } else {
        Close(kClosed);
    }
    view_.SetStatus("");
}

void DownloadJob::RequestClose() {
    closePending_ = running_ || AnyBusy();
    Exit();
}

void DownloadJob::Close(int code) {
    closePending_ = false;
    view_.Close(code);
}

void DownloadJob::CancelAll() {
    waiting_.clear();
    if (sizeQuery_ != nullptr) {
        sizeQuery_->Cancel();
    }
    for (const auto& item : package_.Items) {
        item->Cancel();
    }
}

bool DownloadJob::AnyBusy() const {
    return package_.AnyBusy();
}

// A worker reports until its item's run has ended, so the items and the events must
// outlive it. Its owner has stopped taking its reports before this (they are answered
// at once), since joining a worker that waits for this thread would never return.
void DownloadJob::StopWorkers() {
    CancelAll();
    for (const auto& item : package_.Items) {
        item->JoinWorker();
    }
}

// A worker of the last pass may still be on its way to report its run's end after it
// cleared its item's Busy flag. The item joins that worker before its next run, which on
// this thread must wait until the report has been handled.
void DownloadJob::WaitForRunEnds() {
    view_.WaitUntil([this] { return started_.empty(); });
}

// A pass goes on to its next item while it runs and nobody has asked to close.
bool DownloadJob::KeepRunning() const {
    return running_ && !closePending_ && !view_.Closing();
}

// The status line shows an item's message on one line, whatever line breaks it holds.
void DownloadJob::StatusFromError(const transfer::DownloadItem& item) {
    view_.SetStatus(transfer::TransferError::OnOneLine(item.Error().Message));
}

void DownloadJob::Fail(const std::string& text) {
    running_ = false;
    prompter_.ShowError(text);
}

// ---------------------------------------------------------------------------------------
// Destination folder

bool DownloadJob::ConfirmDestination() {
    if (std::optional<std::string> typed = view_.Destination()) {
        package_.DestinationFolder = ExpandHome(*typed);
    }
    if (package_.DestinationFolder.empty()) {
        Fail("Destination folder should not be blank!");
        return false;
    }
    package_.SetItemsFolder(package_.DestinationFolder);
    bool exists = StatusPass();
    view_.SetStatus("");
    return exists;
}

bool DownloadJob::EnsureDestination() {
    const std::string& folder = package_.DestinationFolder;
    if (folder.empty() || sys::PathExists(folder)) {
        return true;
    }
    if (!prompter_.Ask("Destination folder " + folder +
                       " does not exist!  Would you like to create it?")) {
        return false;
    }
    if (!CreateFolderPath(folder)) {
        ShowFolderError();
        return false;
    }
    return true;
}

// Creates the folder one level after another: at every '/' the path up to it, at the end
// the whole path. A level that already stands there is fine.
bool DownloadJob::CreateFolderPath(const std::string& path) {
    error_.Clear();
    bool created = true;
    for (size_t i = 1; i <= path.size() && created; ++i) {
        if (i == path.size() || path[i] == '/') {
            created = sys::CreateFolder(path.substr(0, i));
        }
    }
    if (!created || !sys::PathExists(path)) {
        error_ = transfer::TransferError::Plain("Error creating destination directory " + path);
        return false;
    }
    return true;
}

void DownloadJob::ShowFolderError() {
    if (error_.Kind == transfer::TransferError::None) {
        return;
    }
    Fail(Composed(error_));
    view_.SetRowText(0, kStatusColumn, "Error");
}

// ---------------------------------------------------------------------------------------
// The status pass: what is on disk and what each server says of each item's size

bool DownloadJob::StatusPass() {
    view_.SetBusy(true);
    running_ = true;
    stopped_ = false;
    bool lastCheckOk = false;
    bool exists = EnsureDestination();
    if (exists) {
        view_.SetStatus(" Checking download status! Please Wait... ");
        for (int i = 0; i < 100; ++i) {
            view_.PumpMessage();
        }
        for (const auto& item : package_.Items) {
            if (!KeepRunning()) {
                break;
            }
            view_.SetStatus(" Validating " + item->DisplayName() + ".  Please Wait... ");
            view_.PumpMessage();
            view_.SetBusy(true);
            lastCheckOk = CheckItem(*item);
            view_.PumpMessage();
        }
    }
    running_ = false;
    CountRows();
    view_.SetTotalText(FormatCount(totalBytes_) + " bytes to download");
    view_.SetDoneText(FormatCount(doneBytes_) + " bytes downloaded");
    view_.SetRateText(" ");
    view_.FocusList();
    if (lastCheckOk) {
        view_.SetStatus("");
    }
    view_.SetProgressRange(totalBytes_);
    view_.SetProgress(doneBytes_, true);
    view_.SetBusy(false);
    if (closePending_) {
        Close(kClosed);
    }
    return exists;
}

bool DownloadJob::CheckItem(transfer::DownloadItem& item) {
    std::unique_ptr<transfer::TransferClient> transfer =
        transfer::MakeTransferClient(item.Protocol);
    if (transfer == nullptr) {
        throw std::bad_alloc();
    }
    item.SetError(transfer::TransferError());
    const std::int64_t expected = item.Size;
    bool exists = false;
    std::int64_t bytes = 0;
    // An item whose file would be another item's temporary file would take that item's
    // partial download for its own file, and the other item would move it away: it is
    // not downloaded, and neither its file nor its server is looked at.
    const transfer::DownloadItem* owner = TemporaryFileOwner(item);
    if (owner == nullptr) {
        item.LocalStatus(exists, bytes);
    } else {
        item.BuildPaths();
    }
    std::string status = StatusText(item, exists, bytes);
    item.SetValid(true);
    std::int64_t size = 0;
    std::string documentType;
    bool passed = false;
    // A server that never answers keeps the query waiting up to its time limit: the window
    // stays responsive meanwhile, and Exit cancels the query.
    int queried = 0;
    if (owner == nullptr) {
        sizeQuery_ = transfer.get();
        view_.RunAside([&] {
            queried = transfer->QueryFileInfo(item.Url, item.User, item.Password, size,
                                              documentType, item.TransferType);
        });
        sizeQuery_ = nullptr;
    }
    if (stopped_) {
        return false;  // the user stopped the pass: nothing was learnt of this item
    }
    if (owner != nullptr) {
        item.SetError(transfer::TransferError::Plain(
            "The file " + item.FinalPath() + " is where " +
            transfer::DownloadItem::FileNameFromUrl(owner->Url) +
            ", another item of this package, is downloaded to before it is complete. "
            "\r\nThis file will not be downloaded!"));
        status = "Error";
        item.SetValid(false);
        StatusFromError(item);
        size = expected;
    } else if (queried != 0) {
        item.SetError(transfer->Error());
        status = "Error";
        StatusFromError(item);
        size = expected;
        bytes = std::min(bytes, size);
    } else if (size != expected && expected != 0) {
        item.SetError(transfer::TransferError::Plain(
            "The file size returned, " + std::to_string(size) +
            " bytes, is not the same as the file size specified. \r\nThis file will not be "
            "downloaded!"));
        status = "Invalid";
        item.SetValid(false);
        view_.SetStatus("Error while getting file size.  Not all files will be downloaded.");
        size = expected;
        bytes = std::min(bytes, size);
    } else {
        passed = true;
        if (item.Id >= 1) {
            package_.SetSizeById(item.Id, size);
        }
    }
    if (item.Id >= 1) {
        view_.SetRowText(item.Index, kSizeColumn, FormatCount(static_cast<std::uint64_t>(size)));
        view_.SetRowText(item.Index, kBytesColumn, FormatCount(static_cast<std::uint64_t>(bytes)));
        view_.SetRowText(item.Index, kStatusColumn, status);
    }
    rows_[&item] = {static_cast<std::uint64_t>(size), static_cast<std::uint64_t>(bytes)};
    return passed;
}

void DownloadJob::CountRows() {
    totalBytes_ = 0;
    doneBytes_ = 0;
    for (const auto& [item, row] : rows_) {
        totalBytes_ += row.size;
        doneBytes_ += row.bytes;
    }
}

std::string DownloadJob::StatusText(const transfer::DownloadItem& item, bool exists,
                                    std::int64_t bytes) const {
    std::string status;
    if (!item.Valid()) {
        status = "Invlaid";  // misspelt on purpose: the text users have always seen
    } else if (exists) {
        status = "Completed";
    } else if (bytes > 0) {
        status = "Partial";
    } else {
        status = "Not Started";
    }
    return item.Error().Kind != transfer::TransferError::None ? "Error" : status;
}

// ---------------------------------------------------------------------------------------
// The restart pass: every item starts again from its first byte

void DownloadJob::RestartPass() {
    for (const auto& item : package_.Items) {
        RowCount& row = rows_[item.get()];
        if (item->PrepareFresh(askOverwrite_, &prompter_)) {
            row.bytes = 0;
            view_.SetRowText(item->Index, kBytesColumn, "0");
            view_.SetRowText(item->Index, kStatusColumn, item->Valid() ? "Not Started" : "Invalid");
        } else {
            row.bytes = static_cast<std::uint64_t>(item->Size);
        }
        view_.PumpMessage();
    }
    // The files just deleted no longer count as downloaded.
    CountRows();
    view_.SetDoneText(FormatCount(doneBytes_) + " bytes downloaded");
    view_.SetProgress(doneBytes_, true);
    view_.PumpMessage();
}

// ---------------------------------------------------------------------------------------
// The transfer pass

void DownloadJob::TransferPass() {
    WaitForRunEnds();
    running_ = true;
    finishShown_ = false;
    runBytes_ = 0;
    view_.SelectFirstRow();
    if (package_.OverwriteWithoutAsking) {
        askOverwrite_ = false;
    }
    view_.SetStatus("Downloading...");
    view_.ClearRestart();
    view_.SetProgressRange(totalBytes_);
    lastUpdate_ = 0;
    startTick_ = view_.NowMs();
    for (const auto& item : package_.Items) {
        if (!KeepRunning()) {
            break;
        }
        view_.SetBusy(true);
        if (item->Completed() || !item->Valid()) {
            continue;
        }
        if (MustWait(*item)) {
            waiting_.push_back(item.get());
        } else {
            StartRun(*item);
        }
    }
    running_ = false;
    if (!AnyBusy()) {
        FinishRun();
    }
}

void DownloadJob::StartRun(transfer::DownloadItem& item) {
    started_.push_back(&item);
    if (item.Threaded) {
        item.RunThreaded(&events_);
    } else {
        item.RunSync(&events_);
    }
}

// A few threaded runs at once keep the parallel downloads the items ask for without
// opening hundreds of connections to one server. The cheap count comes first: with many
// items most of them wait for it.
bool DownloadJob::MustWait(const transfer::DownloadItem& item) const {
    return (item.Threaded && ThreadedRuns() >= kMaxThreadedRuns) || FileInUse(item);
}

long DownloadJob::ThreadedRuns() const {
    return std::count_if(started_.begin(), started_.end(),
                         [](const auto* other) { return other->Threaded && other->Busy(); });
}

const transfer::DownloadItem* DownloadJob::TemporaryFileOwner(
    const transfer::DownloadItem& item) const {
    for (const auto& other : package_.Items) {
        if (other.get() != &item && item.IsTemporaryFileOf(*other)) {
            return other.get();
        }
    }
    return nullptr;
}

bool DownloadJob::FileInUse(const transfer::DownloadItem& item) const {
    return std::any_of(started_.begin(), started_.end(), [&item](const auto* other) {
        return other != &item && other->Busy() && other->SharesFileWith(item);
    });
}

// Only the end of a run lets a waiting item go, and every end handled on this thread scans
// the list from its start; so a scan goes on from where it is after a start, even when a
// run on this thread ended inside it (that end's own scan started the items before).
void DownloadJob::StartWaitingRuns() {
    for (std::size_t at = 0; at < waiting_.size();) {
        transfer::DownloadItem* item = waiting_[at];
        if (MustWait(*item)) {
            ++at;
            continue;
        }
        // Taken off the list first: a run on this thread reports its end from inside.
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(at));
        StartRun(*item);
    }
}

// The row of a report is the reporting item's index, and the item shown is the first of
// the package's items with that index.
void DownloadJob::OnProgress(transfer::DownloadItem& reporting, std::int64_t bytes,
                             std::int32_t chunk) {
    elapsed_ = view_.NowMs() - startTick_;
    doneBytes_ += static_cast<std::uint64_t>(chunk);
    runBytes_ += static_cast<std::uint64_t>(chunk);
    const std::int32_t index = reporting.Index;
    transfer::DownloadItem* item = package_.FindByIndex(index);
    if (item == nullptr) {
        return;
    }
    if (const transfer::TransferClient* live = item->LiveTransfer()) {
        item->SetError(live->Error());
    }
    if (elapsed_ - lastUpdate_ > kBarIntervalMs) {
        view_.SetProgress(doneBytes_, false);
    }
    // The row's status is worked out only when the row is refreshed, not for every chunk.
    if (elapsed_ - lastUpdate_ > kRateIntervalMs) {
        UpdateRate();
        view_.SetRowText(index, kBytesColumn, FormatSignedCount(bytes));
        view_.SetRowText(index, kStatusColumn, StatusText(*item, item->Completed(), bytes));
    }
    if (item->Completed()) {
        view_.SetProgress(doneBytes_, false);
        view_.SetRowText(index, kBytesColumn, FormatCount(static_cast<std::uint64_t>(item->Size)));
        view_.SetRowText(index, kStatusColumn, "Completed");
        if (item->AfterDownload == 1) {
            OpenFile(*item);
        }
    }
    if (item->Error().Code != 0) {
        StatusFromError(*item);
    }
    view_.SetBusy(true);
    view_.PumpMessage();
}

void DownloadJob::OnRunEnded(transfer::DownloadItem& item) {
    auto run = std::find(started_.begin(), started_.end(), &item);
    if (run != started_.end()) {
        started_.erase(run);
    }
    StartWaitingRuns();
    FinishRun();
}

void DownloadJob::PumpMessage() {
    view_.PumpMessage();
}

void DownloadJob::UpdateRate() {
    view_.SetDoneText(FormatCount(doneBytes_) + " bytes downloaded");
    lastUpdate_ = elapsed_;
    view_.SetRateText(std::to_string(RateKiB()) + " K bytes/sec");
}

std::uint64_t DownloadJob::RateKiB() const {
    if (elapsed_ <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(static_cast<double>(runBytes_) /
                                      (static_cast<double>(elapsed_) / 1000.0) / 1024.0);
}

void DownloadJob::FinishRun() {
    if (running_ || AnyBusy() || !waiting_.empty()) {
        return;
    }
    if (closePending_) {
        Close(kClosed);
        return;
    }
    if (finishShown_) {
        return;
    }
    finishShown_ = true;
    view_.SetBusy(false);
    view_.SelectFirstRow();
    ShowItemErrors();
    UpdateRate();
    if (package_.AllCompleted()) {
        prompter_.ShowInfo("Download completed!");
        view_.SetStatus("");
        for (const auto& item : package_.Items) {
            if (item->Completed() && item->AfterDownload == 2) {
                OpenFile(*item);
            }
        }
        if (package_.ExitWhenDone) {
            view_.Close(kClosed);
        }
    } else {
        prompter_.ShowInfo("Download incomplete!");
    }
    view_.EnableRunControls(true);
}

void DownloadJob::ShowItemErrors() {
    for (const auto& item : package_.Items) {
        if (item->Error().Kind != transfer::TransferError::None) {
            StatusFromError(*item);
        }
    }
}

void DownloadJob::OpenFile(const transfer::DownloadItem& item) {
    if (!view_.OpenChosen() && !package_.OpenWithoutAsking &&
        !prompter_.Ask("Do you want " + item.FinalPath() + " to open?")) {
        return;
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(item.FinalPath(), error);
    prompter_.OpenFile(error ? item.FinalPath() : path.string(), package_.DestinationFolder);
}

void DownloadJob::UpdateAskOverwrite() {
    askOverwrite_ = !view_.OverwriteChosen() && !package_.OverwriteWithoutAsking;
}

}  // namespace app
