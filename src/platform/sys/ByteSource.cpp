// SPDX-License-Identifier: MIT
#include "platform/sys/ByteSource.h"

#include <cstring>

namespace sys {

// Little-endian numbers and counted text are built here on two virtual calls, Read and Remaining.
// The signed and text readers both go through ReadU32.
bool ByteSource::ReadU8(std::uint8_t& value) {
    return Read(&value, 1);
}

bool ByteSource::ReadU32(std::uint32_t& value) {
    unsigned char bytes[4];
    if (!Read(bytes, sizeof bytes)) {
        return false;
    }
    // Each byte is widened before its shift, so that << 24 cannot reach an int's sign bit. Bytes
    // 01 02 00 00 give 1 + 512 = 513.
    value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
            static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return true;
}

bool ByteSource::ReadI32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadU32(raw)) {
        return false;
    }
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool ByteSource::ReadCountedText(std::string& text) {
    std::uint32_t count = 0;
    // A refused count has already been consumed: the source then stands four bytes further on.
    if (!ReadU32(count) || count > Remaining()) {
        return false;
    }
    std::string bytes(count, '\0');
    if (!Read(bytes.data(), count)) {
        return false;
    }
    text.assign(bytes.c_str(), std::strlen(bytes.c_str()));
    return true;
}

}  // namespace sys
