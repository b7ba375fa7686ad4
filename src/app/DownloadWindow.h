// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/DownloadJob.h"
#include "app/HostYesNoBox.h"
#include "app/JobPrompter.h"
#include "app/JobView.h"
#include "app/PackageStartup.h"
#include "app/WindowTransferEvents.h"
#include "controls/SkinnedWindow.h"
#include "platform/host/Host.h"

namespace app {

// The one window of the stub: a skinned dialog that loads the package behind the stub's
// own file, binds the skin's controls, and shows and steers the package's download job
// (DownloadJob) as its view and prompter: rows, totals, rate, status line, progress bar,
// the run's controls and the desktop's message boxes.
//
// Everything here runs on the window's thread. Threaded transfers report through
// ITEM_PROGRESS and ITEM_RUN_ENDED window messages, which the window hands to the job.
class DownloadWindow : public controls::SkinnedWindow, public JobView, public JobPrompter {
public:
    // The window's own message that starts the download.
    static constexpr uintptr_t START_DOWNLOAD = 125;
    // Posted by work run aside when it has ended: wakes the window's loop to see it.
    static constexpr uintptr_t WORK_ENDED = 126;

    DownloadWindow(host::Host& desktop, std::string ownPath);
    // Destroys the window first, so that no worker waits for it any more, then stops the
    // transfers and joins their workers; no notification is handled after that.
    ~DownloadWindow() override;

    // Makes the (hidden) top-level window, centred on the desktop.
    bool Create();
    // Reads the package, loads the skin, fills the lists, checks the sizes and starts the
    // download when the package asks. A failure posts a quit request with code -1.
    bool OnInitDialog();
    // A request to close from the desktop, Escape or the Exit menu command: closes at once when
    // nothing runs; otherwise stops the transfers and closes once the last one has ended.
    void RequestClose();

    // Commands.
    void Browse();
    void ShowAbout();

    // Named events of the skin's controls.
    void OnButtonClicked(const std::string& name) override;
    void OnListItemChanged(const std::string& name, const widgets::ListItemChange& change) override;
    void OnCommand(int command) override;
    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    // Enter presses Download, the default button, while it is shown and enabled (so while
    // nothing runs) and does nothing otherwise: a stray Enter during a run or the start-up
    // stops nothing. Escape asks to close.
    bool OnKeyDown(int key, unsigned keys) override;
    // The frame, busy while the window works through a pass.
    core::AccessibleInfo Describe() const override;

    // The job's view.
    void SetRowText(int row, int column, const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetTotalText(const std::string& text) override;
    void SetDoneText(const std::string& text) override;
    void SetRateText(const std::string& text) override;
    void SetProgressRange(uint64_t maximum) override;
    void SetProgress(uint64_t position, bool redrawBackground) override;
    void SelectFirstRow() override;
    void FocusList() override;
    void EnableRunControls(bool enabled) override;
    void Refresh() override;
    void SetBusy(bool busy) override;
    std::optional<std::string> Destination() const override;
    bool RestartChosen() const override;
    void ClearRestart() override;
    bool OverwriteChosen() const override;
    bool OpenChosen() const override;
    bool PumpMessage() override;
    void WaitUntil(const std::function<bool()>& done) override;
    void RunAside(const std::function<void()>& work) override;
    int64_t NowMs() const override;
    bool Closing() const override;
    void Close(int code) override;

    // The job's prompter: message boxes owned by the window, the desktop's file opening.
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    bool Ask(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void OpenFile(const std::string& path, const std::string& folder) override;

    // State a test may look at.
    package::Package* Package() const { return startup_.Package.get(); }
    const PackageStartup& Startup() const { return startup_; }
    // The package's job; null until the package has been read.
    DownloadJob* Job() const { return job_.get(); }

private:
    // The bound controls; null when the skin lacks them.
    struct Controls {
        controls::SkinLabel* title = nullptr;
        controls::SkinButton* restart = nullptr;
        controls::SkinButton* overwrite = nullptr;
        controls::SkinButton* allowOpen = nullptr;
        controls::SkinLabel* bytesDownloaded = nullptr;
        controls::SkinLabel* downloadRate = nullptr;
        controls::SkinLabel* status = nullptr;
        controls::SkinButton* download = nullptr;
        controls::SkinButton* browse = nullptr;
        controls::SkinProgressBar* progress = nullptr;
        controls::SkinListView* list = nullptr;
        controls::SkinLabel* urlComment = nullptr;
        controls::SkinEdit* destination = nullptr;
    };

    void InitWindow();
    void BindControls();
    // Gives the bound controls the names a screen reader says, as their pictures show
    // them, and makes the status and comment lines live.
    void NameControls();
    void FillList();
    bool CheckPassword();
    void ShowComment(int row);
    void SetLabel(controls::SkinLabel* text, const std::string& value);
    bool IsChecked(const controls::SkinButton* button) const;
    // Clicks Download when it can be pressed.
    void PressDefaultButton();

    host::Host& desktop_;
    PackageStartup startup_;
    std::unique_ptr<WindowTransferEvents> notifications_;
    HostYesNoBox yesNoBox_;
    Controls controls_;
    // Made once the package is read; it refers to the package's items.
    std::unique_ptr<DownloadJob> job_;
    // The progress bar counts in 32 bits; larger totals are shifted down by this much.
    int progressShift_ = 0;
    bool busy_ = false;
};

}  // namespace app
