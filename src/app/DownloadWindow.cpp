#include "app/DownloadWindow.h"

#include <filesystem>
#include <limits>
#include <new>

#include "app/AboutDialog.h"
#include "app/FormatCount.h"
#include "app/PasswordDialog.h"
#include "platform/core/UiThread.h"
#include "platform/sys/LocalFiles.h"
#include "res/Resources.h"
#include "transfer/MakeTransferClient.h"

namespace app {

namespace {

constexpr int kStartupFailure = -1;
constexpr int kClosed = 0;
constexpr int kStatusColumn = 3;
constexpr int kSizeColumn = 1;
constexpr int kBytesColumn = 2;
constexpr int64_t kBarIntervalMs = 100;
constexpr int64_t kRateIntervalMs = 250;
constexpr unsigned kSelectedAndFocused = widgets::ListItemSelected | widgets::ListItemFocused;

// Pixels per dialog unit of the window's template font, for its size before the skin
// gives it its own.
constexpr int kUnitWidthTimes2 = 3;
constexpr int kUnitHeightTimes8 = 13;

std::string Composed(const transfer::TransferError& error) {
    std::string text;
    error.Compose(text);
    return text;
}

gfx::Rect CentredIn(const gfx::Rect& area, int width, int height) {
    return gfx::Rect::FromSize(area.left + (area.Width() - width) / 2,
                               area.top + (area.Height() - height) / 2, width, height);
}

}  // namespace

DownloadWindow::DownloadWindow(host::Host& desktop, std::string ownPath)
    : desktop_(desktop),
      startup_(std::move(ownPath), [this](const std::string& text) { ShowError(text); }),
      yesNoBox_(desktop) {}

DownloadWindow::~DownloadWindow() {
    StopWorkers();
}

bool DownloadWindow::Create() {
    host::DialogTemplate window = res::DownloadWindow();
    int width = window.width * kUnitWidthTimes2 / 2;
    int height = window.height * kUnitHeightTimes8 / 8;
    if (!CreateTopLevel(desktop_.Ui(), CentredIn(desktop_.WorkArea(), width, height))) {
        return false;
    }
    notifications_ = std::make_unique<WindowTransferEvents>(*this);
    return true;
}

void DownloadWindow::ShowError(const std::string& text) {
    running_ = false;
    desktop_.MessageBox(this, text, "Error", host::MessageBoxButtons::Ok,
                        host::MessageBoxIcon::Error);
}

void DownloadWindow::ShowInfo(const std::string& text) {
    desktop_.MessageBox(this, text, "Message", host::MessageBoxButtons::Ok,
                        host::MessageBoxIcon::None);
}

void DownloadWindow::PumpMessage() {
    desktop_.Ui().PumpMessage();
}

int64_t DownloadWindow::Now() const {
    return desktop_.NowMs();
}

// ---------------------------------------------------------------------------------------
// Initialisation

bool DownloadWindow::OnInitDialog() {
    try {
        InitWindow();
    } catch (...) {
        ShowError("Unknown error occured while starting Verlo!");
        desktop_.Ui().PostQuit(kStartupFailure);
    }
    return true;
}

void DownloadWindow::InitWindow() {
    desktop_.SetWindowIcon(*this, res::AppIconPng());
    if (!startup_.OpenPackage()) {
        desktop_.Ui().PostQuit(kStartupFailure);
        return;
    }
    BindControls();
    if (desktop_.Ui().QuitPosted()) {
        return;  // the skin could not be loaded; its box has been shown
    }
    Show(true);
    desktop_.SetCursor(host::Cursor::Arrow);
    package::Package& package = *Package();
    if (!package.Title.empty()) {
        core::Window::SetText(package.Title);
        SetLabel(controls_.title, package.Title);
    }
    PumpMessage();
    if (!CheckPassword()) {
        return;
    }
    SetCapture();
    desktop_.SetCursor(host::Cursor::Busy);
    PumpMessage();
    std::string destination = package.DefaultDestination();
    if (controls_.destination != nullptr) {
        controls_.destination->SetText(destination);
    }
    FillList();
    ShowItemErrors();
    desktop_.Ui().ReleaseCapture();
    PumpMessage();
    StatusPass();
    if (controls_.download != nullptr) {
        controls_.download->Enable(true);
    }
    UpdateAskOverwrite();
    if (startup_.HasRevision() && !startup_.MarkerMatches()) {
        RestartPass();
    }
    if (package.AutoStart) {
        core::SendMessage(Handle(), core::WM_APP, START_DOWNLOAD, 0);
    }
}

void DownloadWindow::BindControls() {
    SetSkinPath(startup_.TempFolder + Package()->SkinIniName);
    SetContextMenu(res::ContextMenu().at(1).items);
    controls::SkinnedWindow::OnInitDialog();
    if (desktop_.Ui().QuitPosted()) {
        return;
    }
    Move(CentredIn(desktop_.WorkArea(), WindowRect().Width(), WindowRect().Height()));
    std::string error;
    Controls& c = controls_;
    c.title = FindText("TEXT_TITLE", error);
    c.restart = FindButton("BUTTON_RESTART", error);
    c.overwrite = FindButton("BUTTON_OVERWRITE", error);
    c.allowOpen = FindButton("BUTTON_ALLOWOPEN", error);
    c.bytesDownloaded = FindText("TEXT_BYTESDOWNLOADED", error);
    c.downloadRate = FindText("TEXT_DOWNLOADRATE", error);
    if (controls::SkinLabel* comment = FindText("TEXT_COMMENT", error)) {
        comment->StartScrolling();
    }
    c.status = FindText("TEXT_STATUS", error);
    c.download = FindButton("BUTTON_DOWNLOAD", error);
    c.browse = FindButton("BUTTON_BROWSE", error);
    c.progress = FindProgress("PROGRESS_BAR", error);
    if (Package()->ListMode != 2) {
        c.list = FindListView("LIST_URL", error);
        c.urlComment = FindText("TEXT_URLCOMMENT", error);
    }
    c.destination = FindEditText("EDIT_DESTFOLDER", error);
    if (c.progress != nullptr) {
        c.progress->SetPosition(0, true);
    }
    if (c.download != nullptr) {
        c.download->Enable(false);
    }
    Update();
    PumpMessage();
    if (!error.empty()) {
        ShowError(error);
    }
}

void DownloadWindow::FillList() {
    controls::SkinListView* list = controls_.list;
    if (list == nullptr) {
        return;
    }
    const auto& items = Package()->Items;
    for (size_t row = 0; row < items.size(); ++row) {
        list->InsertItem(static_cast<int>(row), items[row]->DisplayName());
    }
    if (list->Scroller != nullptr) {
        list->Scroller->SetRange(0, static_cast<int>(items.size()) - 1);
    }
    list->SetItemState(0, kSelectedAndFocused, kSelectedAndFocused);
    ShowComment(0);
}

bool DownloadWindow::CheckPassword() {
    const std::string& password = Package()->PackagePassword;
    if (password.empty()) {
        return true;
    }
    if (PasswordDialog(desktop_, this, password).DoModal() == host::IDOK) {
        return true;
    }
    ShowError("Invalid password!");
    desktop_.Ui().PostQuit(kStartupFailure);
    return false;
}

// ---------------------------------------------------------------------------------------
// Commands and events

void DownloadWindow::OnButtonClicked(const std::string& name) {
    if (name == "BUTTON_EXIT" || name == "BUTTON_EXIT2") {
        ExitCommand();
    } else if (name == "BUTTON_MINIMIZE") {
        desktop_.Minimize(*this);
    } else if (name == "BUTTON_DOWNLOAD") {
        DownloadCommand();
    } else if (name == "BUTTON_ABOUT") {
        ShowAbout();
    } else if (name == "BUTTON_BROWSE") {
        Browse();
    }
}

void DownloadWindow::OnListItemChanged(const std::string& name,
                                       const widgets::ListItemChange& change) {
    if (name == "LIST_URL") {
        ShowComment(change.Row);
    }
}

void DownloadWindow::OnCommand(int command) {
    if (command == res::kCommandAbout) {
        ShowAbout();
    } else if (command == res::kCommandExit) {
        RequestClose();
    }
}

void DownloadWindow::OnKeyDown(int key, unsigned keys) {
    if (key == core::VK_ESCAPE || key == core::VK_RETURN) {
        RequestClose();
        return;
    }
    controls::SkinnedWindow::OnKeyDown(key, keys);
}

intptr_t DownloadWindow::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    if (id == core::WM_APP) {
        auto* item = reinterpret_cast<transfer::DownloadItem*>(lParam);
        if (wParam == transfer::TransferEvents::ITEM_RUN_ENDED) {
            runsInFlight_ = std::max(0, runsInFlight_ - 1);
            FinishRun();
        } else if (wParam == transfer::TransferEvents::ITEM_PROGRESS && item != nullptr) {
            OnProgress(item->Index, item->NotifyBytes, item->NotifyChunk);
        } else if (wParam == START_DOWNLOAD) {
            DownloadCommand();
        }
    }
    return controls::SkinnedWindow::OnMessage(id, wParam, lParam);
}

void DownloadWindow::ShowAbout() {
    AboutDialog(desktop_, this).DoModal();
}

void DownloadWindow::Browse() {
    std::optional<std::string> folder = desktop_.PickFolder(this, "");
    if (!folder) {
        return;
    }
    Package()->DestinationFolder = *folder;
    if (controls_.destination != nullptr) {
        controls_.destination->SetText(*folder);
    }
}

void DownloadWindow::ExitCommand() {
    if (running_ || AnyBusy()) {
        CancelAll();
        running_ = false;
    } else {
        Close(kClosed);
    }
    SetStatus("");
}

void DownloadWindow::RequestClose() {
    closePending_ = running_ || AnyBusy();
    ExitCommand();
}

void DownloadWindow::Close(int code) {
    closePending_ = false;
    desktop_.Ui().PostQuit(code);
}

void DownloadWindow::CancelAll() {
    if (Package() == nullptr) {
        return;
    }
    for (const auto& item : Package()->Items) {
        item->Cancel();
    }
}

bool DownloadWindow::AnyBusy() const {
    return Package() != nullptr && Package()->AnyBusy();
}

// A worker reports to this window until its item's run has ended, so the items and the
// notification channel must outlive it; and joining a worker here while it waits for this
// thread to handle its notification would never return. So the window first stops taking
// messages: its destruction answers 0 to every notification that waits for it, and every
// later one gets 0 at once. The controls go first, as they would before the window. Then
// the runs are stopped and their workers joined.
void DownloadWindow::StopWorkers() {
    ClearSkin();
    Destroy();
    CancelAll();
    if (Package() != nullptr) {
        for (const auto& item : Package()->Items) {
            item->JoinWorker();
        }
    }
}

// A worker of the last pass may still be on its way to report its run's end after it
// cleared its item's Busy flag. The item joins that worker before its next run, which on
// this thread must wait until the report has been handled.
void DownloadWindow::WaitForRunEnds() {
    desktop_.Ui().RunModal([this] { return runsInFlight_ == 0; });
}

// ---------------------------------------------------------------------------------------
// Destination folder

bool DownloadWindow::ConfirmDestination() {
    package::Package& package = *Package();
    if (controls_.destination != nullptr) {
        package.DestinationFolder = controls_.destination->Text();
    }
    if (package.DestinationFolder.empty()) {
        ShowError("Destination folder should not be blank!");
        return false;
    }
    package.SetItemsFolder(package.DestinationFolder);
    bool exists = StatusPass();
    SetStatus("");
    return exists;
}

bool DownloadWindow::EnsureDestination() {
    const std::string& folder = Package()->DestinationFolder;
    if (folder.empty() || sys::PathExists(folder)) {
        return true;
    }
    std::string question =
        "Destination folder " + folder + " does not exist!  Would you like to create it?";
    if (desktop_.MessageBox(this, question, "Message", host::MessageBoxButtons::YesNo,
                            host::MessageBoxIcon::Question) != host::IDYES) {
        return false;
    }
    if (!CreateFolderPath(folder)) {
        ShowWindowError(0);
        return false;
    }
    return true;
}

// Creates the folder one level after another: at every '/' the path up to it, at the end
// the whole path. A level that already stands there is fine.
bool DownloadWindow::CreateFolderPath(const std::string& path) {
    error_.Clear();
    bool created = true;
    for (size_t i = 1; i <= path.size() && created; ++i) {
        if (i == path.size() || path[i] == '/') {
            created = sys::CreateFolder(path.substr(0, i));
        }
    }
    if (!created || !sys::PathExists(path)) {
        error_.SetMessage("Error creating destination directory " + path);
        return false;
    }
    return true;
}

void DownloadWindow::ShowWindowError(int row) {
    if (error_.Kind == transfer::TransferError::None) {
        return;
    }
    ShowError(Composed(error_));
    SetRowText(row, kStatusColumn, "Error");
}

// ---------------------------------------------------------------------------------------
// The status pass: what is on disk and what each server says of each item's size

bool DownloadWindow::StatusPass() {
    desktop_.SetCursor(host::Cursor::Busy);
    running_ = true;
    totalBytes_ = 0;
    doneBytes_ = 0;
    bool lastCheckOk = false;
    bool exists = EnsureDestination();
    if (exists) {
        SetStatus(" Checking download status! Please Wait... ");
        for (int i = 0; i < 100; ++i) {
            PumpMessage();
        }
        for (const auto& item : Package()->Items) {
            if (!KeepRunning()) {
                break;
            }
            SetStatus(" Validating " + item->DisplayName() + ".  Please Wait... ");
            PumpMessage();
            desktop_.SetCursor(host::Cursor::Busy);
            lastCheckOk = CheckItem(*item);
            PumpMessage();
        }
    }
    running_ = false;
    SetTextByName("TEXT_TOTDOWNLOAD", FormatCount(totalBytes_) + " bytes to download");
    SetLabel(controls_.bytesDownloaded, FormatCount(doneBytes_) + " bytes downloaded");
    SetLabel(controls_.downloadRate, " ");
    if (controls_.list != nullptr) {
        controls_.list->SetFocus();
    }
    if (lastCheckOk) {
        SetStatus("");
    }
    SetProgressRange(totalBytes_);
    SetProgress(doneBytes_, true);
    desktop_.SetCursor(host::Cursor::Arrow);
    if (closePending_) {
        Close(kClosed);
    }
    return exists;
}

bool DownloadWindow::CheckItem(transfer::DownloadItem& item) {
    std::unique_ptr<transfer::TransferClient> transfer =
        transfer::MakeTransferClient(item.Protocol);
    if (transfer == nullptr) {
        throw std::bad_alloc();
    }
    item.SetError(transfer::TransferError());
    transfer::DownloadItem record;
    item.CopyRecordTo(record);
    const int64_t expected = record.Size;
    bool exists = false;
    int64_t bytes = 0;
    item.LocalStatus(exists, bytes);
    std::string status = StatusText(item, exists, bytes);
    item.SetValid(true);
    int64_t size = 0;
    std::string documentType;
    bool passed = false;
    if (transfer->QueryFileInfo(item.Url, item.User, item.Password, size, documentType,
                                item.TransferType) != 0) {
        item.SetError(transfer->Error());
        status = "Error";
        SetStatus(item.Error().Message);
        size = expected;
    } else if (size != expected && expected != 0) {
        transfer::TransferError mismatch;
        mismatch.SetMessage("The file size returned, " + std::to_string(size) +
                            " bytes, is not the same as the file size specified. \r\nThis "
                            "file will not be downloaded!");
        item.SetError(mismatch);
        status = "Invalid";
        item.SetValid(false);
        SetStatus("Error while getting file size.  Not all files will be downloaded.");
        size = expected;
    } else {
        passed = true;
        if (item.Id >= 1) {
            Package()->SetSizeById(item.Id, size);
        }
    }
    if (item.Id >= 1) {
        SetRowText(item.Index, kSizeColumn, FormatCount(static_cast<uint64_t>(size)));
        SetRowText(item.Index, kBytesColumn, FormatCount(static_cast<uint64_t>(bytes)));
        SetRowText(item.Index, kStatusColumn, status);
    }
    totalBytes_ += static_cast<uint64_t>(size);
    doneBytes_ += static_cast<uint64_t>(bytes);
    return passed;
}

std::string DownloadWindow::StatusText(const transfer::DownloadItem& item, bool exists,
                                       int64_t bytes) const {
    std::string status;
    if (!item.Valid()) {
        status = "Invlaid";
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

void DownloadWindow::RestartPass() {
    doneBytes_ = 0;
    for (const auto& item : Package()->Items) {
        if (item->PrepareFresh(askOverwrite_, &yesNoBox_)) {
            SetRowText(item->Index, kBytesColumn, "0");
            SetRowText(item->Index, kStatusColumn, item->Valid() ? "Not Started" : "Invalid");
        } else {
            doneBytes_ += static_cast<uint64_t>(item->Size);
        }
        PumpMessage();
    }
    SetProgress(doneBytes_, true);
    PumpMessage();
}

// ---------------------------------------------------------------------------------------
// The download command and the transfer pass

void DownloadWindow::DownloadCommand() {
    desktop_.SetCursor(host::Cursor::Busy);
    EnableRunControls(false);
    Update();
    if (!ConfirmDestination()) {
        EnableRunControls(true);
        return;
    }
    UpdateAskOverwrite();
    if (IsChecked(controls_.restart)) {
        RestartPass();
    }
    TransferPass();
}

void DownloadWindow::TransferPass() {
    WaitForRunEnds();
    running_ = true;
    finishShown_ = false;
    runBytes_ = 0;
    SelectFirstRow();
    if (Package()->OverwriteWithoutAsking) {
        askOverwrite_ = false;
    }
    SetStatus("Downloading...");
    if (controls_.restart != nullptr) {
        controls_.restart->SetChecked(0);
    }
    SetProgressRange(totalBytes_);
    lastUpdate_ = 0;
    startTick_ = Now();
    for (const auto& item : Package()->Items) {
        if (!KeepRunning()) {
            break;
        }
        desktop_.SetCursor(host::Cursor::Busy);
        if (item->Completed() || !item->Valid()) {
            continue;
        }
        ++runsInFlight_;
        if (item->Threaded) {
            item->RunThreaded(notifications_.get());
        } else {
            item->RunSync(notifications_.get());
        }
    }
    running_ = false;
    if (!AnyBusy()) {
        FinishRun();
    }
}

void DownloadWindow::OnProgress(int32_t index, int64_t bytes, int64_t chunk) {
    elapsed_ = Now() - startTick_;
    doneBytes_ += static_cast<uint64_t>(chunk);
    runBytes_ += static_cast<uint64_t>(chunk);
    transfer::DownloadItem* item = Package()->FindByIndex(index);
    if (item == nullptr) {
        return;
    }
    if (const transfer::TransferClient* live = item->LiveTransfer()) {
        item->SetError(live->Error());
    }
    if (elapsed_ - lastUpdate_ > kBarIntervalMs) {
        SetProgress(doneBytes_, false);
    }
    // The row's status is worked out only when the row is refreshed, not for every chunk.
    if (elapsed_ - lastUpdate_ > kRateIntervalMs) {
        UpdateRate();
        SetRowText(index, kBytesColumn, FormatSignedCount(bytes));
        SetRowText(index, kStatusColumn, StatusText(*item, item->Completed(), bytes));
    }
    if (item->Completed()) {
        SetProgress(doneBytes_, false);
        SetRowText(index, kBytesColumn, FormatCount(static_cast<uint64_t>(item->Size)));
        SetRowText(index, kStatusColumn, "Completed");
        if (item->AfterDownload == 1) {
            OpenFile(*item);
        }
    }
    if (item->Error().Code != 0) {
        SetStatus(item->Error().Message);
    }
    desktop_.SetCursor(host::Cursor::Busy);
    PumpMessage();
}

void DownloadWindow::UpdateRate() {
    SetLabel(controls_.bytesDownloaded, FormatCount(doneBytes_) + " bytes downloaded");
    lastUpdate_ = elapsed_;
    uint64_t rate = 0;
    if (elapsed_ > 0) {
        rate = static_cast<uint64_t>(static_cast<double>(runBytes_) /
                                     (static_cast<double>(elapsed_) / 1000.0) / 1024.0);
    }
    SetLabel(controls_.downloadRate, std::to_string(rate) + " K bytes/sec");
}

void DownloadWindow::FinishRun() {
    if (running_ || AnyBusy()) {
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
    desktop_.SetCursor(host::Cursor::Arrow);
    SelectFirstRow();
    ShowItemErrors();
    UpdateRate();
    package::Package& package = *Package();
    if (package.AllCompleted()) {
        ShowInfo("Download completed!");
        SetStatus("");
        for (const auto& item : package.Items) {
            if (item->Completed() && item->AfterDownload == 2) {
                OpenFile(*item);
            }
        }
        if (package.ExitWhenDone) {
            desktop_.Ui().PostQuit(kClosed);
        }
    } else {
        ShowInfo("Download incomplete!");
    }
    EnableRunControls(true);
}

void DownloadWindow::ShowItemErrors() {
    for (const auto& item : Package()->Items) {
        if (item->Error().Kind != transfer::TransferError::None) {
            SetStatus(item->Error().Message);
        }
    }
}

void DownloadWindow::OpenFile(const transfer::DownloadItem& item) {
    if (!IsChecked(controls_.allowOpen) && !Package()->OpenWithoutAsking &&
        desktop_.MessageBox(this, "Do you want " + item.FinalPath() + " to open?", "Message",
                            host::MessageBoxButtons::YesNo,
                            host::MessageBoxIcon::Question) != host::IDYES) {
        return;
    }
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(item.FinalPath(), error);
    desktop_.OpenFile(this, error ? item.FinalPath() : path.string(), Package()->DestinationFolder);
}

// ---------------------------------------------------------------------------------------
// Helpers for the controls, each skipped when the skin lacks its control

void DownloadWindow::ShowComment(int row) {
    const auto& items = Package()->Items;
    if (controls_.urlComment == nullptr || row < 0 || row >= static_cast<int>(items.size())) {
        return;
    }
    const transfer::DownloadItem& item = *items[row];
    controls_.urlComment->SetText(
        item.Error().Kind != transfer::TransferError::None ? Composed(item.Error()) : item.Comment);
}

void DownloadWindow::SetRowText(int row, int column, const std::string& text) {
    if (controls_.list != nullptr) {
        controls_.list->SetItemText(row, column, text);
    }
}

void DownloadWindow::SelectFirstRow() {
    if (controls_.list == nullptr) {
        return;
    }
    controls_.list->SetItemState(0, kSelectedAndFocused, kSelectedAndFocused);
    controls_.list->SetFocus();
    ShowComment(0);
}

void DownloadWindow::SetStatus(const std::string& text) {
    SetLabel(controls_.status, text);
}

void DownloadWindow::SetLabel(controls::SkinLabel* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

void DownloadWindow::EnableRunControls(bool enabled) {
    for (core::Window* control : {static_cast<core::Window*>(controls_.download),
                                  static_cast<core::Window*>(controls_.browse),
                                  static_cast<core::Window*>(controls_.destination),
                                  static_cast<core::Window*>(controls_.overwrite),
                                  static_cast<core::Window*>(controls_.restart)}) {
        if (control != nullptr) {
            control->Enable(enabled);
        }
    }
}

// The bar counts in 32 bits: totals beyond that are shifted down until they fit, and
// every position with them.
void DownloadWindow::SetProgressRange(uint64_t maximum) {
    progressShift_ = 0;
    while ((maximum >> progressShift_) > std::numeric_limits<uint32_t>::max()) {
        ++progressShift_;
    }
    if (controls_.progress != nullptr) {
        controls_.progress->SetPositionAndMax(0, static_cast<uint32_t>(maximum >> progressShift_));
    }
}

void DownloadWindow::SetProgress(uint64_t position, bool redrawBackground) {
    if (controls_.progress != nullptr) {
        uint64_t scaled = position >> progressShift_;
        controls_.progress->SetPosition(
            static_cast<uint32_t>(std::min<uint64_t>(scaled, std::numeric_limits<uint32_t>::max())),
            redrawBackground);
    }
}

void DownloadWindow::UpdateAskOverwrite() {
    askOverwrite_ = !IsChecked(controls_.overwrite) && !Package()->OverwriteWithoutAsking;
}

bool DownloadWindow::IsChecked(const controls::SkinButton* button) const {
    return button != nullptr && button->IsChecked();
}

// A pass goes on to its next item while it runs and nobody has asked to close.
bool DownloadWindow::KeepRunning() const {
    return running_ && !closePending_ && !Ui()->QuitPosted();
}

}  // namespace app
