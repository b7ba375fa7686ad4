// SPDX-License-Identifier: MIT
#include "support/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

// Starts programs as child processes and collects their output and exit status. RunProcess lets
// the child write to two files and reads them after its end, so no pipe can fill up and block it;
// RunInTerminal has to read while the child is running. Both children end in Exec, which never
// returns: a program that cannot be started shows as exit status 127. Both parents collect the
// child through WaitForExit.
[[noreturn]] void Exec(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    for (const auto& entry : env) {
        ::putenv(const_cast<char*>(entry.c_str()));
    }
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv finds the end of the arguments by this null pointer. It does not search PATH, so the
    // first argument must be a path to the program.
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
}

int WaitForExit(pid_t pid) {
    int status = 0;
    // After a failed fork `pid` is -1, which waitpid would take to mean any child. A child ended
    // by a signal has no exit status and gives -1 too.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    return -1;
}

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::vector<std::string>& env) {
    TempDir outputs;
    std::string outPath = outputs.File("out");
    std::string errPath = outputs.File("err");
    pid_t pid = ::fork();
    if (pid == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A program that reads its standard input meets the end at once instead of waiting on the
        // test's own.
        int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        Exec(argv, env);
    }
    ProcessResult result;
    result.status = WaitForExit(pid);
    result.out = TempDir::ReadFile(outPath);
    result.err = TempDir::ReadFile(errPath);
    return result;
}

ProcessResult RunInTerminal(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, const std::string& prompt,
                            const std::string& input) {
    int terminal = -1;
    pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        Exec(argv, env);
    }
    ProcessResult result;
    bool typed = input.empty();
    char buffer[4096];
    ssize_t got = 0;
    // The terminal reports an error instead of the end once the program has gone.
    while (pid > 0 && (got = ::read(terminal, buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, static_cast<std::size_t>(got));
        // The search covers all output so far, since a prompt may arrive split over two reads.
        // `typed` keeps the input from being sent again while the prompt is still in there.
        if (!typed && result.out.find(prompt) != std::string::npos) {
            typed =
                ::write(terminal, input.data(), input.size()) == static_cast<ssize_t>(input.size());
        }
    }
    if (terminal >= 0) {
        ::close(terminal);
    }
    result.status = WaitForExit(pid);
    return result;
}
