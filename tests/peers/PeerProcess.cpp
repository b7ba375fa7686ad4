// SPDX-License-Identifier: MIT
#include "peers/PeerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

// Starts a program with fork and exec and takes it as ready once a TCP connection to its port
// succeeds. The state is pid_, positive while a child is held and -1 otherwise. Start and Stop
// both leave no earlier child behind. With these values the wait lasts at least about ten seconds,
// 1000 checks with 10 ms between them.
constexpr int kReadyChecks = 1000;
constexpr auto kReadyPause = std::chrono::milliseconds(10);

bool Accepts(const std::string& host, int port) {
    sockaddr_in6 six{};
    sockaddr_in four{};
    sockaddr* address = reinterpret_cast<sockaddr*>(&four);
    socklen_t length = sizeof four;
    // A host that does not parse as IPv6 is taken as IPv4.
    if (::inet_pton(AF_INET6, host.c_str(), &six.sin6_addr) == 1) {
        six.sin6_family = AF_INET6;
        six.sin6_port = htons(static_cast<std::uint16_t>(port));
        address = reinterpret_cast<sockaddr*>(&six);
        length = sizeof six;
    } else {
        four.sin_family = AF_INET;
        four.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, host.c_str(), &four.sin_addr);
    }
    int fd = ::socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool connected = ::connect(fd, address, length) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

PeerProcess::~PeerProcess() {
    Stop();
}

bool PeerProcess::Start(const std::vector<std::string>& argv, int port, const std::string& logPath,
                        const std::string& host) {
    Stop();
    // The pointers lead into the strings of `argv`, which outlive the exec; the null pointer added
    // last ends the list as execv requires.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Both files close themselves on exec, while the copies made by dup2 stay open as the
        // program's standard streams.
        int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        ::dup2(null, STDIN_FILENO);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    if (pid_ > 0 && WaitListening(host, port)) {
        return true;
    }
    Stop();
    return false;
}

bool PeerProcess::WaitListening(const std::string& host, int port) {
    for (int i = 0; i < kReadyChecks; ++i) {
        if (Accepts(host, port)) {
            return true;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped now, and its number may be given to another process, so Stop
            // must not signal it.
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kReadyPause);
    }
    return false;
}

void PeerProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // Clearing the number makes a second Stop, such as the destructor's, do nothing.
    pid_ = -1;
}
