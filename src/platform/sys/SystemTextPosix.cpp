// SPDX-License-Identifier: MIT
#include "platform/sys/SystemText.h"

#include <locale.h>
#include <string.h>

#include <string_view>

namespace sys {
namespace {

// glibc invents "Unknown error N" for codes it has no text for; those have no text of
// their own. Asked in the C locale, so that the test holds whatever the user's language.
bool HasText(int code) {
    static const locale_t plain = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    if (plain == locale_t{}) {
        return true;
    }
    const char* text = ::strerror_l(code, plain);
    return text != nullptr && !std::string_view(text).starts_with("Unknown error");
}

}  // namespace

std::string SystemText(int code) {
    if (!HasText(code)) {
        return {};
    }
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

}  // namespace sys
