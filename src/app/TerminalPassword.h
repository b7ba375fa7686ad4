// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app {

// The package password of a run without a window: the first line of the password file
// when one is given, else the first line of standard input when that is not a terminal,
// else typed on the terminal after a prompt on standard error, without echo.
class TerminalPassword {
public:
    // A line longer than this is no password: the reading stops there, so that an
    // endless input (a device, a pipe that never ends) cannot keep the program reading.
    static constexpr std::size_t kMaxPasswordBytes = 4096;

    // False with a message when the password cannot be read or is too long.
    [[nodiscard]] static bool Read(const std::optional<std::string>& file, std::string& password,
                                   std::string& error);

private:
    enum class Line { Read, Failed, TooLong };

    static Line ReadFirstLine(int fd, std::string& line);
    static Line Prompt(std::string& password);
};

}  // namespace app
