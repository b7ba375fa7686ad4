// SPDX-License-Identifier: MIT
#pragma once

// The process-wide caches of Pango, cairo and fontconfig.
class FontCaches {
public:
    // Drops Pango's default font map and, once it is gone, resets cairo's static data and
    // ends fontconfig, so that a leak checker sees only real leaks. Something else may
    // still hold the map for a moment (Pango's fontconfig start-up thread does), and with
    // it cairo's fonts; a reset then would fail cairo's own assertion and abort. So the
    // reset waits up to waitMs for the map to go and is skipped when it stays: false then.
    // Nothing may draw text afterwards.
    static bool Release(int waitMs);
};
