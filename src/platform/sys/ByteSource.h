// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sys {

// A forward-only source of bytes that knows how much is left, so that readers of
// length-prefixed formats can refuse a count that runs past the end before they
// allocate anything for it. All numbers are little-endian.
class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads exactly `size` bytes; false (and nothing consumed that matters) when fewer are left.
    [[nodiscard]] virtual bool Read(void* data, std::size_t size) = 0;
    [[nodiscard]] virtual std::uint64_t Remaining() const = 0;

    [[nodiscard]] bool ReadU8(std::uint8_t& value);
    [[nodiscard]] bool ReadU32(std::uint32_t& value);
    [[nodiscard]] bool ReadI32(std::int32_t& value);
    // A 4-byte count n, then n bytes. The text ends at the first zero byte among them,
    // but all n bytes are consumed. False when the count or the bytes are not all there.
    [[nodiscard]] bool ReadCountedText(std::string& text);
};

}  // namespace sys
