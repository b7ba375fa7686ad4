// SPDX-License-Identifier: MIT
#include "support/RandomBytes.h"

#include <random>

// Keeps the low byte of each Mersenne Twister number; the seed fixes the whole sequence.
std::string RandomBytes(std::size_t size, unsigned stream) {
    std::mt19937 random(stream);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    return bytes;
}
