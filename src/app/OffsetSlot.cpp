#include "app/OffsetSlot.h"

#include <array>

#include "package/PackageFormat.h"

namespace {

constexpr std::array<unsigned char, package_format::kOffsetSlotSize> MakeSlot() {
    std::array<unsigned char, package_format::kOffsetSlotSize> slot{};
    for (std::size_t i = 0; i < package_format::kOffsetSlotTag.size(); ++i) {
        slot[i] = static_cast<unsigned char>(package_format::kOffsetSlotTag[i]);
    }
    return slot;
}

// The builder finds this tag in the stub's file and writes the offset behind it.
[[gnu::used]] constinit const std::array<unsigned char, package_format::kOffsetSlotSize>
    kOffsetSlot = MakeSlot();

}  // namespace

std::uint32_t PackageOffset() {
    // A volatile read, so that the compiler cannot fold the 0 it sees at build time.
    const volatile unsigned char* offset =
        kOffsetSlot.data() + package_format::kOffsetSlotTag.size();
    return static_cast<std::uint32_t>(offset[0]) | static_cast<std::uint32_t>(offset[1]) << 8 |
           static_cast<std::uint32_t>(offset[2]) << 16 |
           static_cast<std::uint32_t>(offset[3]) << 24;
}
