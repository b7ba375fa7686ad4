// SPDX-License-Identifier: MIT
#include "skin/SkinError.h"

namespace skin {

// Keeps the text in the runtime_error base, from which Message copies it.
SkinError::SkinError(const std::string& message) : std::runtime_error(message) {}

std::string SkinError::Message() const {
    return what();
}

}  // namespace skin
