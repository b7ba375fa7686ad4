// SPDX-License-Identifier: MIT
#include "platform/sys/MemorySource.h"

#include <cstring>

namespace sys {

bool MemorySource::Read(void* data, std::size_t size) {
    // Comparing with what is left, not adding to position_, cannot overflow. A refused read moves
    // nothing.
    if (size > Remaining()) {
        return false;
    }
    std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
    return true;
}

}  // namespace sys
