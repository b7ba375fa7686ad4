// SPDX-License-Identifier: MIT
#include "app/TerminalPassword.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/sys/SystemText.h"

namespace app {

namespace {

// The terminal's settings while the echo is off, for a signal that ends the program.
termios gNormal{};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Puts the echo back and lets the signal end the program as it would have.
void RestoreAndEnd(int signal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gNormal);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// The echo is off for the life of the object; a signal that ends the program meanwhile
// (Ctrl-C, a closed terminal) turns it on again first, so the shell is not left without it.
class EchoOff {
public:
    EchoOff() : off_(::tcgetattr(STDIN_FILENO, &gNormal) == 0) {
        if (!off_) {
            return;
        }
        struct sigaction restore {};
        restore.sa_handler = RestoreAndEnd;
        ::sigemptyset(&restore.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &restore, &before_[i]);
        }
        termios hidden = gNormal;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    ~EchoOff() {
        if (!off_) {
            return;
        }
        ::tcsetattr(STDIN_FILENO, TCSANOW, &gNormal);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            ::sigaction(kEndingSignals[i], &before_[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool off_;
    struct sigaction before_[std::size(kEndingSignals)]{};
};

}  // namespace

// Reads byte by byte up to the line's end, so that nothing after the password is taken
// from a shared input. A line ending "\r\n" loses both characters.
TerminalPassword::Line TerminalPassword::ReadFirstLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    ssize_t got = 0;
    while ((got = ::read(fd, &c, 1)) == 1 && c != '\n') {
        if (line.size() == kMaxPasswordBytes) {
            line.clear();
            return Line::TooLong;
        }
        line += c;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return got >= 0 ? Line::Read : Line::Failed;
}

TerminalPassword::Line TerminalPassword::Prompt(std::string& password) {
    Line read = Line::Read;
    {
        EchoOff echoOff;
        // The prompt comes once the echo is off, so that nothing typed after it shows.
        std::fputs("Package password: ", stderr);
        std::fflush(stderr);
        read = ReadFirstLine(STDIN_FILENO, password);
    }
    std::fputs("\n", stderr);
    return read;
}

bool TerminalPassword::Read(const std::optional<std::string>& file, std::string& password,
                            std::string& error) {
    const std::string tooLong = " holds no password: its first line is longer than " +
                                std::to_string(kMaxPasswordBytes) + " bytes";
    if (!file) {
        // A failed read of standard input leaves the password empty, which is refused.
        Line read =
            ::isatty(STDIN_FILENO) ? Prompt(password) : ReadFirstLine(STDIN_FILENO, password);
        if (read == Line::TooLong) {
            error = "standard input" + tooLong;
            return false;
        }
        return true;
    }
    int fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
    Line read = fd < 0 ? Line::Failed : ReadFirstLine(fd, password);
    int failure = errno;
    if (fd >= 0) {
        ::close(fd);
    }
    if (read == Line::Failed) {
        error = "cannot read the password file " + *file + ": " + sys::SystemText(failure);
    } else if (read == Line::TooLong) {
        error = "the password file " + *file + tooLong;
    }
    return read == Line::Read;
}

}  // namespace app
