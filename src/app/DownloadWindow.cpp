// SPDX-License-Identifier: MIT
#include "app/DownloadWindow.h"

#include <atomic>
#include <limits>
#include <thread>

#include "app/AboutDialog.h"
#include "app/PasswordDialog.h"
#include "app/ShownText.h"
#include "app/WindowControls.h"
#include "platform/core/UiThread.h"
#include "res/Resources.h"
#include "transfer/DownloadItem.h"

namespace app {

namespace {

constexpr int kStartupFailure = -1;
constexpr unsigned kSelectedAndFocused = widgets::ListItemSelected | widgets::ListItemFocused;

// Pixels per dialog unit of the window's template font, for its size before the skin
// gives it its own.
constexpr int kUnitWidthTimes2 = 3;
constexpr int kUnitHeightTimes8 = 13;

gfx::Rect CentredIn(const gfx::Rect& area, int width, int height) {
    return gfx::Rect::FromSize(area.left + (area.Width() - width) / 2,
                               area.top + (area.Height() - height) / 2, width, height);
}

}  // namespace

DownloadWindow::DownloadWindow(host::Host& desktop, std::string ownPath)
    : desktop_(desktop),
      startup_(std::move(ownPath), [this](const std::string& text) { ShowError(text); }),
      yesNoBox_(desktop, this) {}

// Joining a worker here while it waits for this thread to handle its notification would
// never return. So the window first stops taking messages: its destruction answers 0 to
// every notification that waits for it, and every later one gets 0 at once. The controls
// go first, as they would before the window. Then the job stops its runs and joins their
// workers.
DownloadWindow::~DownloadWindow() {
    ClearSkin();
    Destroy();
    if (job_ != nullptr) {
        job_->StopWorkers();
    }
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
    package::Package& package = *Package();
    job_ = std::make_unique<DownloadJob>(package, *this, *this, *notifications_);
    BindControls();
    if (desktop_.Ui().QuitPosted()) {
        return;  // the skin could not be loaded; its box has been shown
    }
    Show(true);
    SetBusy(false);
    if (!package.Title.empty()) {
        core::Window::SetText(ShownText(package.Title));
        SetLabel(controls_.title, package.Title);
    }
    PumpMessage();
    if (Closing() || !CheckPassword()) {
        return;
    }
    SetCapture();
    SetBusy(true);
    PumpMessage();
    std::string destination = package.DefaultDestination();
    if (controls_.destination != nullptr) {
        controls_.destination->SetText(destination);
    }
    FillList();
    job_->ShowItemErrors();
    desktop_.Ui().ReleaseCapture();
    PumpMessage();
    // Each pass handles waiting messages: a close request taken there ends the start-up.
    if (Closing()) {
        return;
    }
    job_->StatusPass();
    if (Closing()) {
        return;
    }
    job_->UpdateAskOverwrite();
    if (startup_.HasRevision() && !startup_.MarkerMatches()) {
        job_->RestartPass();
    }
    // Only now may the user start or change a run: a run started inside the restart pass
    // would have its files deleted under it.
    EnableRunControls(true);
    if (package.AutoStart && !Closing() && !job_->Stopped()) {
        core::SendMessage(Handle(), core::WM_APP, START_DOWNLOAD, 0);
    }
}

void DownloadWindow::BindControls() {
    SetSkinPath(startup_.TempFolder + Package()->SkinIniName);
    SetContextMenu(res::ContextMenu().at(1).items);
    SkinnedWindow::OnInitDialog();
    if (desktop_.Ui().QuitPosted()) {
        return;
    }
    Move(CentredIn(desktop_.WorkArea(), WindowRect().Width(), WindowRect().Height()));
    std::string error;
    Controls& c = controls_;
    namespace names = windowcontrols;
    c.title = FindText(names::kTitle, error);
    c.restart = FindButton(names::kRestart, error);
    c.overwrite = FindButton(names::kOverwrite, error);
    c.allowOpen = FindButton(names::kAllowOpen, error);
    c.bytesDownloaded = FindText(names::kBytesDownloaded, error);
    c.downloadRate = FindText(names::kDownloadRate, error);
    if (controls::SkinLabel* comment = FindText(names::kComment, error)) {
        comment->StartScrolling();
    }
    c.status = FindText(names::kStatus, error);
    c.download = FindButton(names::kDownload, error);
    c.browse = FindButton(names::kBrowse, error);
    c.progress = FindProgress(names::kProgress, error);
    if (Package()->ListMode != 2) {
        c.list = FindListView(names::kList, error);
        c.urlComment = FindText(names::kUrlComment, error);
        // A failed item's error is longer than the line: it scrolls, so its cause shows.
        if (c.urlComment != nullptr) {
            c.urlComment->StartScrolling();
        }
    }
    c.destination = FindEditText(names::kDestination, error);
    if (c.progress != nullptr) {
        c.progress->SetPosition(0, true);
    }
    NameControls();
    EnableRunControls(false);
    Update();
    PumpMessage();
    if (!error.empty()) {
        ShowError(error);
    }
}

void DownloadWindow::NameControls() {
    const std::pair<core::Window*, const char*> names[] = {
        {controls_.download, "Download"},    {controls_.browse, "Browse..."},
        {controls_.restart, "Restart"},      {controls_.overwrite, "Overwrite"},
        {controls_.allowOpen, "Open files"}, {controls_.destination, "Save to"},
        {controls_.list, "Files"},
    };
    for (const auto& [control, name] : names) {
        if (control != nullptr) {
            control->SetAccessibleName(name);
        }
    }
    // Both leave; the bottom button by its caption, the title bar's cross as a window's
    // close button is called. Their tooltips then describe them.
    for (const auto& button : Buttons()) {
        if (button->Name() == "BUTTON_EXIT") {
            button->SetAccessibleName("Close");
        } else if (button->Name() == "BUTTON_EXIT2") {
            button->SetAccessibleName("Exit");
        }
    }
    if (controls_.list != nullptr && controls_.list->Scroller != nullptr) {
        controls_.list->Scroller->SetAccessibleName("Files");
    }
    // The lines that change while the user is elsewhere: the run's status and the
    // selected file's comment or error.
    for (controls::SkinLabel* line : {controls_.status, controls_.urlComment}) {
        if (line != nullptr) {
            line->SetLive(true);
        }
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
        job_->Exit();
    } else if (name == "BUTTON_MINIMIZE") {
        desktop_.Minimize(*this);
    } else if (name == "BUTTON_DOWNLOAD") {
        job_->Download();
    } else if (name == "BUTTON_ABOUT") {
        ShowAbout();
    } else if (name == "BUTTON_BROWSE") {
        Browse();
    }
}

void DownloadWindow::OnListItemChanged(const std::string& name, const widgets::ListItemChange&) {
    // A row's text changes too (the passes fill in sizes and statuses): the line always
    // shows the selected row, whose error may have come with such a change.
    if (name == "LIST_URL" && controls_.list != nullptr) {
        ShowComment(controls_.list->GetNextSelected());
    }
}

void DownloadWindow::OnCommand(int command) {
    if (command == res::kCommandAbout) {
        ShowAbout();
    } else if (command == res::kCommandExit) {
        RequestClose();
    }
}

bool DownloadWindow::OnKeyDown(int key, unsigned keys) {
    if (key == core::VK_RETURN) {
        PressDefaultButton();
        return true;
    }
    if (key == core::VK_ESCAPE) {
        RequestClose();
        return true;
    }
    return SkinnedWindow::OnKeyDown(key, keys);
}

void DownloadWindow::PressDefaultButton() {
    controls::SkinButton* download = controls_.download;
    if (download != nullptr && download->IsShown() && download->IsEnabled()) {
        download->Click();
    }
}

intptr_t DownloadWindow::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    if (id == core::WM_APP && job_ != nullptr) {
        if (wParam == START_DOWNLOAD) {
            job_->Download();
        } else {
            WindowTransferEvents::Deliver(wParam, lParam, *job_);
        }
    }
    return SkinnedWindow::OnMessage(id, wParam, lParam);
}

void DownloadWindow::RequestClose() {
    if (job_ != nullptr) {
        job_->RequestClose();
    } else {
        Close(DownloadJob::kClosed);
    }
}

void DownloadWindow::ShowAbout() {
    AboutDialog(desktop_, this).DoModal();
}

void DownloadWindow::Browse() {
    std::optional<std::string> folder = desktop_.PickFolder(this, "Choose the destination folder");
    if (!folder) {
        return;
    }
    Package()->DestinationFolder = *folder;
    if (controls_.destination != nullptr) {
        controls_.destination->SetText(*folder);
    }
}

void DownloadWindow::ShowComment(int row) {
    const auto& items = Package()->Items;
    if (controls_.urlComment == nullptr || row < 0 || row >= static_cast<int>(items.size())) {
        return;
    }
    const transfer::DownloadItem& item = *items[row];
    const transfer::TransferError& error = item.Error();
    controls_.urlComment->SetText(
        ShownText(error.Kind != transfer::TransferError::None ? error.Readable() : item.Comment));
}

// ---------------------------------------------------------------------------------------
// The job's view, each part skipped when the skin lacks its control

void DownloadWindow::SetRowText(int row, int column, const std::string& text) {
    if (controls_.list != nullptr) {
        controls_.list->SetItemText(row, column, ShownText(text));
    }
}

void DownloadWindow::SetStatus(const std::string& text) {
    SetLabel(controls_.status, text);
}

void DownloadWindow::SetTotalText(const std::string& text) {
    SetTextByName("TEXT_TOTDOWNLOAD", text);
}

void DownloadWindow::SetDoneText(const std::string& text) {
    SetLabel(controls_.bytesDownloaded, text);
}

void DownloadWindow::SetRateText(const std::string& text) {
    SetLabel(controls_.downloadRate, text);
}

void DownloadWindow::SetLabel(controls::SkinLabel* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(ShownText(value));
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

void DownloadWindow::SelectFirstRow() {
    if (controls_.list == nullptr) {
        return;
    }
    controls_.list->SetItemState(0, kSelectedAndFocused, kSelectedAndFocused);
    controls_.list->SetFocus();
    ShowComment(0);
}

void DownloadWindow::FocusList() {
    if (controls_.list != nullptr) {
        controls_.list->SetFocus();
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

void DownloadWindow::Refresh() {
    Update();
}

void DownloadWindow::SetBusy(bool busy) {
    desktop_.SetCursor(busy ? host::Cursor::Busy : host::Cursor::Arrow);
    if (busy != busy_) {
        busy_ = busy;
        AccessibleChanged(core::AccessibleChange::States);
    }
}

core::AccessibleInfo DownloadWindow::Describe() const {
    core::AccessibleInfo info = SkinnedWindow::Describe();
    info.states.busy = busy_;
    return info;
}

std::optional<std::string> DownloadWindow::Destination() const {
    if (controls_.destination == nullptr) {
        return std::nullopt;
    }
    return controls_.destination->Text();
}

bool DownloadWindow::RestartChosen() const {
    return IsChecked(controls_.restart);
}

void DownloadWindow::ClearRestart() {
    if (controls_.restart != nullptr) {
        controls_.restart->SetChecked(0);
    }
}

bool DownloadWindow::OverwriteChosen() const {
    return IsChecked(controls_.overwrite);
}

bool DownloadWindow::OpenChosen() const {
    return IsChecked(controls_.allowOpen);
}

bool DownloadWindow::IsChecked(const controls::SkinButton* button) const {
    return button != nullptr && button->IsChecked();
}

bool DownloadWindow::PumpMessage() {
    return desktop_.Ui().PumpMessage();
}

void DownloadWindow::WaitUntil(const std::function<bool()>& done) {
    desktop_.Ui().RunModal(done);
}

// The loop waits without spinning: the worker's last act posts the window a message that
// wakes it. The worker is joined even when the loop ends early because the window closes;
// whatever closes it has cancelled the work.
void DownloadWindow::RunAside(const std::function<void()>& work) {
    std::atomic<bool> ended{false};
    core::WindowHandle window = Handle();
    std::thread worker([&work, &ended, window] {
        work();
        ended.store(true);
        core::PostMessage(window, core::WM_APP, WORK_ENDED, 0);
    });
    desktop_.Ui().RunModal([&ended] { return ended.load(); });
    worker.join();
}

int64_t DownloadWindow::NowMs() const {
    return desktop_.NowMs();
}

bool DownloadWindow::Closing() const {
    return Ui()->QuitPosted();
}

void DownloadWindow::Close(int code) {
    desktop_.Ui().PostQuit(code);
}

// ---------------------------------------------------------------------------------------
// The job's prompter

void DownloadWindow::ShowError(const std::string& text) {
    desktop_.MessageBox(this, text, "Error", host::MessageBoxButtons::Ok,
                        host::MessageBoxIcon::Error);
}

// The job shows information only when a run ends. A user working in another window
// also learns of it from the desktop's notification, which names the job.
void DownloadWindow::ShowInfo(const std::string& text) {
    if (desktop_.Ui().ActiveWindow() != this) {
        desktop_.Notify(*this, text, Text());
    }
    desktop_.MessageBox(this, text, "Message", host::MessageBoxButtons::Ok,
                        host::MessageBoxIcon::None);
}

bool DownloadWindow::Ask(const std::string& text) {
    return desktop_.MessageBox(this, text, "Message", host::MessageBoxButtons::YesNo,
                               host::MessageBoxIcon::Question) == host::IDYES;
}

bool DownloadWindow::AskYesNo(const std::string& text, const std::string& caption) {
    return yesNoBox_.AskYesNo(text, caption);
}

void DownloadWindow::OpenFile(const std::string& path, const std::string& folder) {
    desktop_.OpenFile(this, path, folder);
}

}  // namespace app
