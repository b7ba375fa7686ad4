// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>

// The read end of a connected socket that holds the fuzzer's input and then its end, as
// a peer would send it; -1 when the input is too large for a target or no socket is had.
int SocketWithInput(const std::uint8_t* data, std::size_t size);
