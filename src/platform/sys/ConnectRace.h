// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <vector>

#include "platform/sys/Socket.h"
#include "platform/sys/SocketAddress.h"

namespace sys {

// Connects to the first of several addresses of one host that answers, trying them in the
// given order the way Happy Eyeballs (RFC 8305) does: each further address is started
// when the earlier ones have failed or after a short delay, while the earlier ones keep
// going, so an address that never answers does not hold up the next for the whole limit.
class ConnectRace {
public:
    // Delay between the starts of two addresses.
    static constexpr int kStaggerMs = 250;

    // Connects `winner` to one of `addresses` within `timeoutSeconds` for all of them,
    // giving up early once `*cancelled` becomes true. On failure `error` is the last
    // address's error (ETIMEDOUT or ECANCELED for a wait that ended).
    [[nodiscard]] static bool Run(const std::vector<SocketAddress>& addresses, int timeoutSeconds,
                                  const std::atomic<bool>* cancelled, Socket& winner,
                                  SocketError& error);
};

}  // namespace sys
