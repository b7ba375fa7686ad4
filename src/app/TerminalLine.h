// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace app {

// The one line on a terminal that a download keeps replacing with its progress: each Show
// writes over the last text, cut to the terminal's width so that it never wraps; Clear
// empties the line before ordinary output.
class TerminalLine {
public:
    // `fd` is the terminal `out` writes to.
    TerminalLine(std::ostream& out, int fd) : out_(out), fd_(fd) {}

    void Show(const std::string& text);
    void Clear();

    // "NAME  DONE of TOTAL bytes  RATE K bytes/sec  M:SS left"; without "of TOTAL" when
    // the total is not known, without the time left while the rate is 0, and without the
    // name when it is empty.
    static std::string ProgressText(const std::string& name, std::uint64_t done,
                                    std::uint64_t total, std::uint64_t bytesPerSecond);

private:
    int Width() const;

    std::ostream& out_;
    int fd_;
    bool shown_ = false;
};

}  // namespace app
