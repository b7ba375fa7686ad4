// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace package {

// Fixed values of the package that a stub carries behind its own executable.
namespace format {

inline constexpr std::string_view kMagic = "Qomba@y";
inline constexpr std::uint32_t kVersion = 3;

// The stub's read-only data holds this tag followed at once by the 4-byte little-endian
// offset of the package in the stub's file (0 until the builder patches it).
inline constexpr std::string_view kOffsetSlotTag = "QxOffsetSlot";
inline constexpr std::size_t kOffsetSlotSize = 16;

// The smallest item record: eight 4-byte numbers, two flag bytes and six empty texts.
inline constexpr std::uint64_t kMinItemRecordSize = 50;

}  // namespace format

}  // namespace package
