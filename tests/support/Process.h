// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// Runs a program to its end and keeps what it printed.
struct ProcessResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// `env` entries NAME=VALUE are added to (or replace) the test's own environment.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env = {});

// Runs a program on a new pseudo-terminal (standard input, output and error) and keeps
// everything it wrote there. Once its output contains `prompt`, `input` is typed.
ProcessResult RunInTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, const std::string& prompt = "",
                            const std::string& input = "");
