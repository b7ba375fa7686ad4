// SPDX-License-Identifier: MIT
#include "app/TerminalView.h"

#include <unistd.h>

#include "app/WindowTransferEvents.h"
#include "package/PrintableText.h"
#include "transfer/DownloadItem.h"

namespace app {

namespace {

constexpr int kBytesColumn = 2;
constexpr int kStatusColumn = 3;

}  // namespace

TerminalView::TerminalView(core::MessageLoop& loop, const package::Package& package,
                           std::ostream& err, Choices choices)
    : loop_(loop),
      package_(package),
      err_(err),
      choices_(std::move(choices)),
      line_(err, STDERR_FILENO) {}

intptr_t TerminalView::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    if (id == core::WM_APP && job_ != nullptr) {
        WindowTransferEvents::Deliver(wParam, lParam, *job_);
        return 0;
    }
    return core::MessageTarget::OnMessage(id, wParam, lParam);
}

// Texts from outside (server replies, redirect targets, package texts) may hold control
// characters: they are escaped, so that they cannot act on the terminal.
std::string TerminalView::Printable(const std::string& text) {
    return package::PrintableText(transfer::TransferError::OnOneLine(text));
}

void TerminalView::Print(const std::string& caption, const std::string& text) {
    line_.Clear();
    err_ << "verlo-stub: " << caption << ": " << Printable(text) << "\n" << std::flush;
}

void TerminalView::ReportItem(const transfer::DownloadItem& item, const std::string& text) {
    std::string& last = reported_[&item];
    if (last != text) {
        last = text;
        Print(Printable(item.DisplayName()), text);
    }
}

void TerminalView::ReportError(const transfer::DownloadItem& item) {
    if (item.Error().Kind != transfer::TransferError::None) {
        ReportItem(item, item.Error().Readable());
    }
}

void TerminalView::ReportUnfinished() {
    line_.Clear();
    for (const auto& item : package_.Items) {
        if (!item->Completed()) {
            ReportError(*item);
        }
    }
}

// A row's status names the moments worth a line: an item found complete or just
// completed, and an item with an error.
void TerminalView::SetRowText(int row, int column, const std::string& text) {
    if (column == kBytesColumn) {
        rowBytes_[row] = text;
        currentRow_ = row;
    }
    const transfer::DownloadItem* item = package_.FindByIndex(row);
    if (column != kStatusColumn || item == nullptr) {
        return;
    }
    if (text == "Completed" && !choices_.quiet) {
        ReportItem(*item, "Completed, " + rowBytes_[row] + " bytes");
    }
    ReportError(*item);
}

void TerminalView::SetStatus(const std::string& text) {
    if (choices_.terminal && !choices_.quiet && !text.empty()) {
        line_.Show(Printable(text));
    }
}

// The rate is updated a few times a second while items run: the moment to show progress.
void TerminalView::SetRateText(const std::string&) {
    if (!choices_.terminal || choices_.quiet || job_ == nullptr || job_->RunsInFlight() == 0) {
        return;
    }
    const transfer::DownloadItem* item = package_.FindByIndex(currentRow_);
    std::string name = item != nullptr ? Printable(item->DisplayName()) : "";
    line_.Show(TerminalLine::ProgressText(name, job_->DoneBytes(), job_->TotalBytes(),
                                          job_->RateKiB() * 1024));
}

std::string TerminalView::ErrorLine(const std::string& text) {
    const bool saysError = text.starts_with("Error");
    return (saysError ? "verlo-stub: " : "verlo-stub: Error: ") + Printable(text) + "\n";
}

void TerminalView::ShowError(const std::string& text) {
    line_.Clear();
    err_ << ErrorLine(text) << std::flush;
}

// The job's only message is its last word on the run, which comes after the errors of
// the items it leaves unfinished: a script that reads up to it has seen them all.
void TerminalView::ShowInfo(const std::string& text) {
    ReportUnfinished();
    if (!choices_.quiet) {
        Print("Message", text);
    }
}

// The job asks whether to create a missing destination folder, which a run without a
// user does, and whether to open a finished file, which it never does (OpenFile does
// nothing), so every question gets a yes.
bool TerminalView::Ask(const std::string&) {
    return true;
}

// The question before a finished file is replaced, asked only when neither --overwrite
// nor the package allows it: the file stays.
bool TerminalView::AskYesNo(const std::string& text, const std::string& caption) {
    if (!choices_.quiet) {
        Print(caption, text + " No: start with --overwrite to replace it.");
    }
    return false;
}

}  // namespace app
