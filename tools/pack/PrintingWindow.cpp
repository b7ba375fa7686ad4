// SPDX-License-Identifier: MIT
#include "pack/PrintingWindow.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "app/WindowTransferEvents.h"
#include "package/PrintableText.h"
#include "platform/core/Messages.h"
#include "transfer/DownloadItem.h"
#include "transfer/TransferEvents.h"

std::string PrintingWindow::ErrorLine(const transfer::TransferError& error) {
    // Server text may hold control characters that would act on the terminal, or a line
    // break that would fake a line of the output: every such byte is shown as \xNN.
    return "error: " + package::PrintableText(error.Readable());
}

void PrintingWindow::WriteProgress(std::int64_t bytes, std::int32_t chunk) {
    // One line per received chunk: formatted by hand and written at once, because the
    // stream's formatted output costs several times the line itself.
    constexpr std::string_view kPrefix = "progress ";
    char line[64];
    char* end = std::copy(kPrefix.begin(), kPrefix.end(), line);
    char* last = line + sizeof line - 1;  // room for the line end
    end = std::to_chars(end, last, bytes).ptr;
    *end++ = ' ';
    end = std::to_chars(end, last, chunk).ptr;
    *end++ = '\n';
    out_.write(line, end - line);
}

void PrintingWindow::ShowProgress(std::int64_t bytes, std::int32_t chunk) {
    constexpr auto kInterval = std::chrono::milliseconds(250);
    Clock::time_point now = Clock::now();
    if (startBytes_ < 0) {
        start_ = now;
        startBytes_ = bytes - chunk;
    } else if (now - lastShown_ < kInterval) {
        return;
    }
    lastShown_ = now;
    auto elapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count();
    std::uint64_t rate =
        elapsedMs > 0 ? static_cast<std::uint64_t>((bytes - startBytes_) * 1000 / elapsedMs) : 0;
    progressLine_->Show(app::TerminalLine::ProgressText(
        "", static_cast<std::uint64_t>(bytes), static_cast<std::uint64_t>(expectedSize_), rate));
}

intptr_t PrintingWindow::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    if (id != core::WM_APP) {
        return core::MessageTarget::OnMessage(id, wParam, lParam);
    }
    app::WindowTransferEvents::Deliver(wParam, lParam, *this);
    return 0;
}

void PrintingWindow::OnProgress(transfer::DownloadItem& item, std::int64_t bytes,
                                std::int32_t chunk) {
    if (chunk > 0) {
        if (progressLine_ != nullptr) {
            ShowProgress(bytes, chunk);
        } else {
            WriteProgress(bytes, chunk);
        }
        return;
    }
    if (progressLine_ != nullptr) {
        progressLine_->Clear();
    }
    out_ << "result " << bytes << " completed=" << (item.Completed() ? 1 : 0) << '\n';
    if (item.Error().Kind != transfer::TransferError::None) {
        out_ << ErrorLine(item.Error()) << '\n';
    }
}

void PrintingWindow::OnRunEnded(transfer::DownloadItem&) {
    out_ << "ended\n" << std::flush;
    ended_ = true;
}
