#include "pack/PrintingWindow.h"

#include <string>

#include "transfer/CDownloadItem.h"

std::string PrintingWindow::ErrorLine(const TransferError& error) {
    std::string text;
    error.Compose(text);
    std::string line = "error: ";
    for (char c : text) {
        line += c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return line;
}

void PrintingWindow::SendNotification(Notification notification, CDownloadItem* item) {
    if (notification == ITEM_RUN_ENDED || item == nullptr) {
        out_ << "ended\n" << std::flush;
        return;
    }
    if (item->NotifyChunk > 0) {
        out_ << "progress " << item->NotifyBytes << ' ' << item->NotifyChunk << '\n';
        return;
    }
    out_ << "result " << item->NotifyBytes << " completed=" << (item->Completed ? 1 : 0) << '\n';
    if (item->Error.Kind != TransferError::None) {
        out_ << ErrorLine(item->Error) << '\n';
    }
}
