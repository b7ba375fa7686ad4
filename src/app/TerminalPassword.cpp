// SPDX-License-Identifier: MIT
#include "app/TerminalPassword.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/sys/SystemText.h"

namespace app {

// Reads byte by byte up to the line's end, so that nothing after the password is taken
// from a shared input. A line ending "\r\n" loses both characters.
bool TerminalPassword::ReadFirstLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, &c, 1)) == 1 && c != '\n') {
        line += c;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return got >= 0;
}

void TerminalPassword::Prompt(std::string& password) {
    termios normal{};
    bool quiet = ::tcgetattr(STDIN_FILENO, &normal) == 0;
    if (quiet) {
        termios hidden = normal;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    // The prompt comes once the echo is off, so that nothing typed after it shows.
    std::fputs("Package password: ", stderr);
    std::fflush(stderr);
    ReadFirstLine(STDIN_FILENO, password);
    if (quiet) {
        ::tcsetattr(STDIN_FILENO, TCSANOW, &normal);
    }
    std::fputs("\n", stderr);
}

bool TerminalPassword::Read(const std::optional<std::string>& file, std::string& password,
                            std::string& error) {
    if (!file) {
        if (::isatty(STDIN_FILENO)) {
            Prompt(password);
        } else {
            ReadFirstLine(STDIN_FILENO, password);
        }
        return true;
    }
    int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || !ReadFirstLine(fd, password)) {
        error = "cannot read the password file " + *file + ": " + sys::SystemText(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace app
