#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/HostYesNoBox.h"
#include "app/PackageStartup.h"
#include "app/WindowTransferEvents.h"
#include "controls/SkinnedWindow.h"
#include "platform/host/Host.h"

namespace app {

// The one window of the stub: a skinned dialog that loads the package behind the stub's
// own file, shows its items, checks each server's size for each of them and downloads
// them on the user's command (or at once when the package asks), with totals, rate,
// per-item status and the offer to open the finished files.
//
// Everything here runs on the window's thread. Threaded transfers report through
// ITEM_PROGRESS and ITEM_RUN_ENDED window messages; long work on this thread keeps the
// window alive by handling one waiting message at a time (PumpMessage).
class DownloadWindow : public controls::SkinnedWindow {
public:
    // The window's own message that starts the download.
    static constexpr uintptr_t START_DOWNLOAD = 125;

    DownloadWindow(host::Host& desktop, std::string ownPath);
    // Destroys the window first, so that no worker waits for it any more, then stops the
    // transfers and joins their workers; no notification is handled after that.
    ~DownloadWindow() override;

    // Makes the (hidden) top-level window, centred on the desktop.
    bool Create();
    // Reads the package, loads the skin, fills the lists, checks the sizes and starts the
    // download when the package asks. A failure posts a quit request with code -1.
    bool OnInitDialog();
    // A request to close from the desktop, Escape, Enter or the Exit menu command: closes
    // at once when nothing runs; otherwise stops the transfers and closes once the last
    // one has ended, so that no item is destroyed under its worker.
    void RequestClose();

    // Message boxes owned by the window.
    void ShowError(const std::string& text);
    void ShowInfo(const std::string& text);
    void PumpMessage();

    // Commands.
    void DownloadCommand();
    void ExitCommand();
    void Browse();
    void ShowAbout();

    // Parts of the download run, in the order a run calls them.
    bool ConfirmDestination();
    bool EnsureDestination();
    bool CreateFolderPath(const std::string& path);
    bool StatusPass();
    bool CheckItem(transfer::DownloadItem& item);
    std::string StatusText(const transfer::DownloadItem& item, bool exists, int64_t bytes) const;
    void RestartPass();
    void TransferPass();
    void OnProgress(int32_t index, int64_t bytes, int64_t chunk);
    void UpdateRate();
    void FinishRun();
    void ShowItemErrors();
    void OpenFile(const transfer::DownloadItem& item);
    void ShowComment(int row);
    void ShowWindowError(int row);
    void SetRowText(int row, int column, const std::string& text);

    // Named events of the skin's controls.
    void OnButtonClicked(const std::string& name) override;
    void OnListItemChanged(const std::string& name, const widgets::ListItemChange& change) override;
    void OnCommand(int command) override;
    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;
    void OnKeyDown(int key, unsigned keys) override;

    // State a test may look at.
    package::Package* Package() const { return startup_.Package.get(); }
    const PackageStartup& Startup() const { return startup_; }
    bool Running() const { return running_; }
    uint64_t TotalBytes() const { return totalBytes_; }
    uint64_t DoneBytes() const { return doneBytes_; }
    bool AskOverwrite() const { return askOverwrite_; }
    // Item runs started whose end (ITEM_RUN_ENDED) has not been handled yet.
    int RunsInFlight() const { return runsInFlight_; }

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
    void FillList();
    bool CheckPassword();
    void SetStatus(const std::string& text);
    void SetLabel(controls::SkinLabel* text, const std::string& value);
    void EnableRunControls(bool enabled);
    void SelectFirstRow();
    void SetProgress(uint64_t position, bool redrawBackground);
    void SetProgressRange(uint64_t maximum);
    void UpdateAskOverwrite();
    bool IsChecked(const controls::SkinButton* button) const;
    bool KeepRunning() const;
    bool AnyBusy() const;
    void CancelAll();
    void Close(int code);
    void StopWorkers();
    void WaitForRunEnds();
    int64_t Now() const;

    host::Host& desktop_;
    PackageStartup startup_;
    std::unique_ptr<WindowTransferEvents> notifications_;
    HostYesNoBox yesNoBox_;
    Controls controls_;
    transfer::TransferError error_;

    bool running_ = false;
    bool askOverwrite_ = true;
    bool finishShown_ = false;
    bool closePending_ = false;
    // A worker still reports its run's end after it cleared the item's Busy flag, so the
    // window counts the ends it has handled, not the flags.
    int runsInFlight_ = 0;
    uint64_t totalBytes_ = 0;
    uint64_t doneBytes_ = 0;
    uint64_t runBytes_ = 0;
    int64_t startTick_ = 0;
    int64_t elapsed_ = 0;
    int64_t lastUpdate_ = 0;
    // The progress bar counts in 32 bits; larger totals are shifted down by this much.
    int progressShift_ = 0;
};

}  // namespace app
