// SPDX-License-Identifier: MIT
#include "app/TerminalLine.h"

#include <sys/ioctl.h>

#include <cstdio>

#include "app/FormatCount.h"

namespace app {

namespace {

// Keeps one terminal line up to date by rewinding and erasing it before each new text. Show asks
// for the width every time, so a resized terminal is respected, and shown_ tells Clear whether
// there is a text to erase.
constexpr int kDefaultWidth = 80;
// Back to the line's start, then erase to its end.
constexpr const char* kRewind = "\r\x1b[K";

// Hours appear only from 3600 seconds on: 3725 gives "1:02:05", 125 gives "2:05".
std::string TimeText(std::uint64_t seconds) {
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                      static_cast<unsigned long long>(seconds / 3600),
                      static_cast<unsigned long long>(seconds / 60 % 60),
                      static_cast<unsigned long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu",
                      static_cast<unsigned long long>(seconds / 60),
                      static_cast<unsigned long long>(seconds % 60));
    }
    return text;
}

}  // namespace

int TerminalLine::Width() const {
    // A terminal may report 0 columns, which counts as unknown like a failed call.
    winsize size{};
    if (::ioctl(fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
        return size.ws_col;
    }
    return kDefaultWidth;
}

void TerminalLine::Show(const std::string& text) {
    // One column stays free: a line that fills the last column wraps on some terminals.
    out_ << kRewind << text.substr(0, static_cast<std::size_t>(Width() - 1)) << std::flush;
    shown_ = true;
}

void TerminalLine::Clear() {
    if (shown_) {
        out_ << kRewind << std::flush;
        shown_ = false;
    }
}

std::string TerminalLine::ProgressText(const std::string& name, std::uint64_t done,
                                       std::uint64_t total, std::uint64_t bytesPerSecond) {
    std::string text = (name.empty() ? "" : name + "  ") + FormatCount(done);
    if (total > 0) {
        text += " of " + FormatCount(total);
    }
    text += " bytes  " + std::to_string(bytesPerSecond / 1024) + " K bytes/sec";
    // Both tests guard the division: done beyond total would wrap the unsigned difference, and a
    // rate of 0 would divide by zero. With 2000000 bytes to go at 16000 a second it shows "2:05
    // left".
    if (total > done && bytesPerSecond > 0) {
        text += "  " + TimeText((total - done) / bytesPerSecond) + " left";
    }
    return text;
}

}  // namespace app
