#include "pack/PrintingWindow.h"

#include <string>

#include "platform/core/Messages.h"
#include "transfer/CDownloadItem.h"
#include "transfer/TransferWindow.h"

std::string PrintingWindow::ErrorLine(const TransferError& error) {
    std::string text;
    error.Compose(text);
    std::string line = "error: ";
    for (char c : text) {
        line += c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return line;
}

intptr_t PrintingWindow::OnMessage(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    if (id != core::WM_APP) {
        return core::Window::OnMessage(id, wParam, lParam);
    }
    auto* item = reinterpret_cast<CDownloadItem*>(lParam);
    if (wParam == TransferWindow::ITEM_RUN_ENDED || item == nullptr) {
        out_ << "ended\n" << std::flush;
        ended_ = true;
    } else if (item->NotifyChunk > 0) {
        out_ << "progress " << item->NotifyBytes << ' ' << item->NotifyChunk << '\n';
    } else {
        out_ << "result " << item->NotifyBytes << " completed=" << (item->Completed ? 1 : 0)
             << '\n';
        if (item->Error.Kind != TransferError::None) {
            out_ << ErrorLine(item->Error) << '\n';
        }
    }
    return 0;
}
