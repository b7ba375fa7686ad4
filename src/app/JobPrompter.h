// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "transfer/YesNoBox.h"

namespace app {

// The questions and boxes of a download job and the opening of a finished file. The
// inherited AskYesNo is the item's own question (whether to replace a file), asked
// without an owner.
class JobPrompter : public transfer::YesNoBox {
public:
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    // A question of the job; true only when the user answered Yes.
    virtual bool Ask(const std::string& text) = 0;
    // Opens the file with the user's default application, in the given working folder.
    virtual void OpenFile(const std::string& path, const std::string& folder) = 0;
};

}  // namespace app
