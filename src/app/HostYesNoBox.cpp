// SPDX-License-Identifier: MIT
#include "app/HostYesNoBox.h"

namespace app {

bool HostYesNoBox::AskYesNo(const std::string& text, const std::string& caption) {
    // Only IDYES gives true; whatever else the box returns counts as a refusal, just like No.
    return desktop_.MessageBox(owner_, text, caption, host::MessageBoxButtons::YesNo,
                               host::MessageBoxIcon::Error) == host::IDYES;
}

}  // namespace app
