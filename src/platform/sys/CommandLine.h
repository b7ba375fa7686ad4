// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace sys {

// One option a program takes.
struct OptionRule {
    const char* longName;         // without the dashes: "target" for --target
    char shortName = 0;           // 'o' for -o; 0 for none
    const char* value = nullptr;  // what its value is ("a folder"); null for no value
};

// A program's arguments read the GNU way, by the C library's getopt_long: `--name=value`
// and `--name value`, `-xVALUE` and `-x VALUE`, several one-letter options in one
// argument (`-ab`), any unique beginning of a long name, operands anywhere among the
// options, and `--` ending the options. getopt_long keeps its state in globals: read
// command lines on one thread at a time.
class CommandLine {
public:
    struct Option {
        std::string name;  // "--target" for -t too; "-o" for an option without a long name
        std::string value;
    };

    // Reads `args` (without the program's name). False when an argument cannot be used:
    // Error then says which and why. The reading goes on past such an argument, so that
    // Options holds every option that could be read (a program may still answer --help).
    [[nodiscard]] bool Parse(const std::vector<std::string>& args,
                             const std::vector<OptionRule>& rules);
    // Whether the option of this name ("--help", also when given as -h) was given.
    [[nodiscard]] bool Has(const std::string& name) const;

    std::vector<Option> Options;
    std::vector<std::string> Operands;
    std::string Error;  // about the first argument that could not be used

private:
    void Refuse(const std::string& message);
};

}  // namespace sys
