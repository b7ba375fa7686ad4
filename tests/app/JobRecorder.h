// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DownloadJob.h"
#include "app/JobPrompter.h"
#include "app/JobView.h"
#include "transfer/TransferEvents.h"

// A download job's view, prompter and item events in one, without a window. It keeps the
// rows, the labels and the bar as a view would show them, and logs every status text, box,
// question and opened file in order. Questions take the scripted answers, then No.
class JobRecorder : public app::JobView, public app::JobPrompter {
public:
    void SetRowText(int row, int column, const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetTotalText(const std::string& text) override { total = text; }
    void SetDoneText(const std::string& text) override { done = text; }
    void SetRateText(const std::string& text) override { rate = text; }
    void SetProgressRange(std::uint64_t maximum) override;
    void SetProgress(std::uint64_t position, bool) override { barPosition = position; }
    void SelectFirstRow() override {}
    void FocusList() override {}
    void EnableRunControls(bool enabled) override { runControlsEnabled = enabled; }
    void Refresh() override {}
    void SetBusy(bool value) override { busy = value; }
    std::optional<std::string> Destination() const override { return destination; }
    bool RestartChosen() const override { return restart; }
    void ClearRestart() override { restart = false; }
    bool OverwriteChosen() const override { return overwrite; }
    bool OpenChosen() const override { return open; }
    bool PumpMessage() override { return false; }
    // Items run on the test's thread: their ends are handled before anything waits.
    void WaitUntil(const std::function<bool()>&) override {}
    void RunAside(const std::function<void()>& work) override { work(); }
    std::int64_t NowMs() const override { return now; }
    bool Closing() const override { return closedWith.has_value(); }
    void Close(int code) override { closedWith = code; }

    void ShowError(const std::string& text) override { log.push_back("error: " + text); }
    void ShowInfo(const std::string& text) override { log.push_back("info: " + text); }
    bool Ask(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void OpenFile(const std::string& path, const std::string& folder) override;

    std::string Row(int row, int column) const;

    std::vector<std::string> log;
    std::deque<bool> answers;
    std::map<std::pair<int, int>, std::string> rows;
    std::string status;
    std::string total;
    std::string done;
    std::string rate;
    std::uint64_t barMaximum = 0;
    std::uint64_t barPosition = 0;
    bool runControlsEnabled = true;
    bool busy = false;
    std::optional<std::string> destination;
    bool restart = false;
    bool overwrite = false;
    bool open = false;
    std::int64_t now = 0;
    std::optional<int> closedWith;

private:
    bool Answer(const std::string& entry);
};

// Item reports handed straight to a job: the items must run on the job's thread.
class DirectJobEvents : public transfer::TransferEvents {
public:
    void OnProgress(transfer::DownloadItem& item, std::int64_t bytes, std::int32_t chunk) override {
        job->OnProgress(item, bytes, chunk);
    }
    void OnRunEnded(transfer::DownloadItem& item) override { job->OnRunEnded(item); }
    void PumpMessage() override { job->PumpMessage(); }

    app::DownloadJob* job = nullptr;
};
