// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/host/Dialog.h"
#include "platform/host/DialogTemplate.h"

namespace host {

// A dialog without pixels: the texts of its controls by id, and its result once ended.
class HeadlessDialog : public Dialog {
public:
    explicit HeadlessDialog(const DialogTemplate& dialog);

    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    void End(int result) override { result_ = result; }

    const std::map<int, std::string>& Texts() const { return texts_; }
    const std::optional<int>& Result() const { return result_; }

private:
    std::map<int, std::string> texts_;
    std::optional<int> result_;
};

}  // namespace host
