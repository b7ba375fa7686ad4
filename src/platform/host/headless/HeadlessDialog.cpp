// SPDX-License-Identifier: MIT
#include "platform/host/headless/HeadlessDialog.h"

namespace host {

// Keeps a text for each template control with a positive id, the last one winning on duplicates;
// reading an unknown id gives an empty string and writing one does nothing.
HeadlessDialog::HeadlessDialog(const DialogTemplate& dialog) {
    for (const DialogControl& control : dialog.controls) {
        if (control.id > 0) {
            texts_[control.id] = control.text;
        }
    }
}

std::string HeadlessDialog::GetText(int id) const {
    auto it = texts_.find(id);
    return it != texts_.end() ? it->second : std::string();
}

void HeadlessDialog::SetText(int id, const std::string& text) {
    auto it = texts_.find(id);
    if (it != texts_.end()) {
        it->second = text;
    }
}

}  // namespace host
