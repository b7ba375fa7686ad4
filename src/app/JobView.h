// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace app {

// What a download job shows and reads while it runs: the item rows, the status line, the
// totals and the rate, the progress bar, the run's controls and choices, and the loop the
// job runs on. The skinned window is one; a test records what it was told. Every call
// comes on the job's thread.
class JobView {
public:
    virtual ~JobView() = default;

    // Row texts by column: 1 the size, 2 the bytes on disk, 3 the status.
    virtual void SetRowText(int row, int column, const std::string& text) = 0;
    virtual void SetStatus(const std::string& text) = 0;
    virtual void SetTotalText(const std::string& text) = 0;
    virtual void SetDoneText(const std::string& text) = 0;
    virtual void SetRateText(const std::string& text) = 0;
    virtual void SetProgressRange(std::uint64_t maximum) = 0;
    virtual void SetProgress(std::uint64_t position, bool redrawBackground) = 0;
    // Selects the first row, gives the list the focus and shows that row's comment.
    virtual void SelectFirstRow() = 0;
    virtual void FocusList() = 0;
    // The controls a run must not be changed through: Download, Browse, the destination
    // and the overwrite and restart choices.
    virtual void EnableRunControls(bool enabled) = 0;
    // Paints what changed now, before a long step.
    virtual void Refresh() = 0;
    virtual void SetBusy(bool busy) = 0;

    // The destination folder the user typed; none when the view has no field for it.
    virtual std::optional<std::string> Destination() const = 0;
    virtual bool RestartChosen() const = 0;
    virtual void ClearRestart() = 0;
    virtual bool OverwriteChosen() const = 0;
    virtual bool OpenChosen() const = 0;

    // The loop the job runs on: one waiting message handled (false when none waited), its
    // clock, and its end.
    virtual bool PumpMessage() = 0;
    // Handles messages until `done` holds or the view closes.
    virtual void WaitUntil(const std::function<bool()>& done) = 0;
    // Runs `work` on another thread and handles messages until it has ended, so that the
    // view stays responsive during a long wait. `work` must end soon once it is cancelled.
    virtual void RunAside(const std::function<void()>& work) = 0;
    virtual std::int64_t NowMs() const = 0;
    virtual bool Closing() const = 0;
    virtual void Close(int code) = 0;
};

}  // namespace app
