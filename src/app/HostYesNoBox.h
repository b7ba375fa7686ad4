#pragma once

#include "platform/host/Host.h"
#include "transfer/YesNoBox.h"

namespace app {

// The desktop's message box for a download item's question: no owner window, Yes and No
// buttons, the error icon.
class HostYesNoBox : public transfer::YesNoBox {
public:
    explicit HostYesNoBox(host::Host& desktop) : desktop_(desktop) {}

    bool AskYesNo(const std::string& text, const std::string& caption) override;

private:
    host::Host& desktop_;
};

}  // namespace app
