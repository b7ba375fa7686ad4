// SPDX-License-Identifier: MIT
#include "app/OffsetSlot.h"

#include "package/PackageFormat.h"

namespace app {

namespace {

// The builder finds this tag in the stub's file and writes the offset behind it. It is
// spelt out byte by byte so that no other copy of the tag (a string literal the compiler
// might keep) can appear in the stub; the tests check that it is there exactly once.
[[gnu::used]] constinit const unsigned char kOffsetSlot[package::format::kOffsetSlotSize] = {
    'Q', 'x', 'O', 'f', 'f', 's', 'e', 't', 'S', 'l', 'o', 't', 0, 0, 0, 0};

constexpr std::size_t kOffsetAt = package::format::kOffsetSlotSize - 4;

}  // namespace

std::uint32_t PackageOffset() {
    // A volatile read, so that the compiler cannot fold the 0 it sees at build time.
    const volatile unsigned char* offset = kOffsetSlot + kOffsetAt;
    return static_cast<std::uint32_t>(offset[0]) | static_cast<std::uint32_t>(offset[1]) << 8 |
           static_cast<std::uint32_t>(offset[2]) << 16 |
           static_cast<std::uint32_t>(offset[3]) << 24;
}

}  // namespace app
