// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "app/DownloadJob.h"
#include "app/JobPrompter.h"
#include "app/JobView.h"
#include "app/TerminalLine.h"
#include "platform/core/MessageLoop.h"
#include "platform/core/MessageTarget.h"

namespace app {

// The download job's view and prompter in a terminal, for the stub's --silent run. It
// prints on standard error: on a terminal one line that keeps showing the progress (item,
// bytes, total, rate, time left), and everywhere one line per finished item and per
// error; quiet, only the errors. It answers the job's questions as a run without a user
// must: a missing destination folder is created, a finished file is replaced only when the
// options allow it, and nothing is opened. Item reports arrive as WM_APP messages on its
// loop, as they reach the window.
class TerminalView : public core::MessageTarget, public JobView, public JobPrompter {
public:
    struct Choices {
        std::string destination;
        bool overwrite = false;
        bool quiet = false;
        bool terminal = false;  // `err` is a terminal: show the progress line
    };

    TerminalView(core::MessageLoop& loop, const package::Package& package, std::ostream& err,
                 Choices choices);

    // The job this view shows; its reports are handed to it.
    void SetJob(DownloadJob& job) { job_ = &job; }
    // Prints the error of every item that is not complete, unless it was printed already.
    void ReportUnfinished();

    intptr_t OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) override;

    // The job's view.
    void SetRowText(int row, int column, const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetTotalText(const std::string&) override {}
    void SetDoneText(const std::string&) override {}
    void SetRateText(const std::string& text) override;
    void SetProgressRange(std::uint64_t) override {}
    void SetProgress(std::uint64_t, bool) override {}
    void SelectFirstRow() override {}
    void FocusList() override {}
    void EnableRunControls(bool) override {}
    void Refresh() override {}
    void SetBusy(bool) override {}
    std::optional<std::string> Destination() const override { return choices_.destination; }
    bool RestartChosen() const override { return false; }
    void ClearRestart() override {}
    bool OverwriteChosen() const override { return choices_.overwrite; }
    bool OpenChosen() const override { return false; }
    bool PumpMessage() override { return loop_.PumpMessage(); }
    void WaitUntil(const std::function<bool()>& done) override { loop_.RunModal(done); }
    // No window to keep responsive: the work runs here.
    void RunAside(const std::function<void()>& work) override { work(); }
    std::int64_t NowMs() const override { return loop_.NowMs(); }
    bool Closing() const override { return closing_; }
    void Close(int) override { closing_ = true; }

    // The job's prompter.
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    bool Ask(const std::string& text) override;
    bool AskYesNo(const std::string& text, const std::string& caption) override;
    void OpenFile(const std::string&, const std::string&) override {}

    // The text on one line with every byte a terminal could act on escaped, as verlo-pack
    // prints package texts.
    static std::string Printable(const std::string& text);
    // "verlo-stub: Error: TEXT", saying "Error" once when the text starts with it (the
    // package reader's texts and some of the job's do).
    static std::string ErrorLine(const std::string& text);

private:
    void Print(const std::string& caption, const std::string& text);
    // Prints "NAME: TEXT" for the item, unless that was the last line printed for it.
    void ReportItem(const transfer::DownloadItem& item, const std::string& text);
    void ReportError(const transfer::DownloadItem& item);

    core::MessageLoop& loop_;
    const package::Package& package_;
    std::ostream& err_;
    Choices choices_;
    TerminalLine line_;
    DownloadJob* job_ = nullptr;
    bool closing_ = false;
    int currentRow_ = 0;
    std::map<int, std::string> rowBytes_;
    std::map<const transfer::DownloadItem*, std::string> reported_;
};

}  // namespace app
