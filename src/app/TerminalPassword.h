// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace app {

// The package password of a run without a window: the first line of the password file
// when one is given, else the first line of standard input when that is not a terminal,
// else typed on the terminal after a prompt on standard error, without echo.
class TerminalPassword {
public:
    // False with a message when the password file cannot be read.
    [[nodiscard]] static bool Read(const std::optional<std::string>& file, std::string& password,
                                   std::string& error);

private:
    static bool ReadFirstLine(int fd, std::string& line);
    static void Prompt(std::string& password);
};

}  // namespace app
