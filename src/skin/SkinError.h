// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>
#include <string>

namespace skin {

// Raised while a skin is read (a missing key, an image that cannot be loaded, an entry
// beyond what the reader accepts). It carries the text shown to the user; the skin load
// is its one catch point, so it never leaves the skin code.
class SkinError : public std::runtime_error {
public:
    explicit SkinError(const std::string& message);

    std::string Message() const;
};

}  // namespace skin
