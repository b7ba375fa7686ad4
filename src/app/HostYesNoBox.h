// SPDX-License-Identifier: MIT
#pragma once

#include "platform/host/Host.h"
#include "transfer/YesNoBox.h"

namespace app {

// The desktop's message box for a download item's question, owned by the window that runs
// the download (so that it stands over that window, not at the screen's corner): Yes and
// No buttons, the error icon.
class HostYesNoBox : public transfer::YesNoBox {
public:
    HostYesNoBox(host::Host& desktop, core::Window* owner) : desktop_(desktop), owner_(owner) {}

    bool AskYesNo(const std::string& text, const std::string& caption) override;

private:
    host::Host& desktop_;
    core::Window* owner_;
};

}  // namespace app
