// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace transfer {

// The host's message box as the download item needs it: Yes and No buttons and the error
// icon.
class YesNoBox {
public:
    virtual ~YesNoBox() = default;

    // True only when the user answered Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

}  // namespace transfer
