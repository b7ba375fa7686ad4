#pragma once

#include <ostream>
#include <string>

#include "transfer/TransferError.h"
#include "transfer/TransferWindow.h"

// Stands in for the download window of a command-line run on the calling thread: prints
// one line per notification as it is handled.
//   progress BYTES CHUNK
//   result BYTES completed=0|1, then "error: TEXT" when the item holds an error
//   ended
class PrintingWindow : public TransferWindow {
public:
    explicit PrintingWindow(std::ostream& out) : out_(out) {}

    // "error: " and the composed error on one line, each carriage return shown as "\r".
    static std::string ErrorLine(const TransferError& error);

    void SendNotification(Notification notification, CDownloadItem* item) override;
    // A command-line run has no other messages to dispatch.
    void PumpMessage() override {}

private:
    std::ostream& out_;
};
