// SPDX-License-Identifier: MIT
#include "app/FormatCount.h"

namespace app {

namespace {

std::string Grouped(const std::string& digits) {
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma precedes a digit when the digits left, it included, form whole threes: "1234567"
        // gets one at i = 1 and i = 4.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string FormatCount(uint64_t number) {
    return Grouped(std::to_string(number));
}

std::string FormatSignedCount(int64_t number) {
    if (number >= 0) {
        return FormatCount(static_cast<uint64_t>(number));
    }
    // Unsigned subtraction gives the magnitude even for INT64_MIN, which int64_t cannot negate.
    return "-" + FormatCount(0 - static_cast<uint64_t>(number));
}

}  // namespace app
