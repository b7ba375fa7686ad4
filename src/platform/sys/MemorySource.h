// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "platform/sys/ByteSource.h"

namespace sys {

// Reads from bytes held in memory (tests, fuzzing). The bytes must outlive the source.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}

    bool Read(void* data, std::size_t size) override;
    std::uint64_t Remaining() const override { return bytes_.size() - position_; }
    std::size_t Position() const { return position_; }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace sys
