// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

// `size` bytes that look random and are the same for the same `stream`: file contents
// whose every byte a download must get right and in place.
std::string RandomBytes(std::size_t size, unsigned stream);
