#include "platform/sys/SystemText.h"

#include <string.h>

namespace sys {

std::string SystemText(int code) {
    // glibc invents "Unknown error N" for codes it has no text for; those have no name.
    if (::strerrorname_np(code) == nullptr) {
        return {};
    }
    char buffer[256];
    return ::strerror_r(code, buffer, sizeof buffer);
}

}  // namespace sys
