// SPDX-License-Identifier: MIT
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/CommandLine.h"

// verlo-pack's command line: picks the command, answers --help, -h, help COMMAND,
// COMMAND --help and --version, and keeps the conventions every command follows: results
// and help on standard output, every error on standard error as "verlo-pack: TEXT", and
// the exit status 0 for success, 1 for a failure and 2 for arguments that cannot be used.
class PackTool {
public:
    static constexpr int kSuccess = 0;
    static constexpr int kFailed = 1;
    static constexpr int kUsage = 2;

    // `args` are the program's arguments without its name.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // Reads a command's arguments (after its name) the GNU way, with the command's options
    // and --help/-h, which every command takes; false with line.Error.
    static bool ReadArguments(const std::vector<std::string>& args,
                              const std::vector<sys::OptionRule>& options, sys::CommandLine& line);
    // "verlo-pack: MESSAGE" and the command's usage line on `err`; answers kUsage.
    static int RefuseArguments(const std::string& command, const std::string& message,
                               std::ostream& err);
    // "verlo-pack: TEXT" on `err`; answers kFailed.
    static int Fail(const std::string& text, std::ostream& err);
};
