// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace host {

// A running dialog as its controller sees it.
class Dialog {
public:
    virtual ~Dialog() = default;
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    // Closes the dialog; RunDialog returns result.
    virtual void End(int result) = 0;
};

}  // namespace host
