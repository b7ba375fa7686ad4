#include "peers/NginxServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "peers/FreePort.h"

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr int kStartTries = 3;

bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

NginxServer::NginxServer() {
    std::filesystem::create_directory(prefix_.File("www"));
    // Another process may take the free port before nginx binds it; try a new one then.
    for (int tries = 0; tries < kStartTries && !Running(); ++tries) {
        if (!Start()) {
            Stop();
        }
    }
    if (!Running()) {
        ADD_FAILURE() << "nginx did not start: " << TempDir::ReadFile(prefix_.File("error.log"));
    }
}

NginxServer::~NginxServer() {
    Stop();
}

std::string NginxServer::Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

void NginxServer::Serve(const std::string& name, const std::string& data) const {
    TempDir::WriteFile(FilePath(name), data);
}

bool NginxServer::Start() {
    port_ = FreeLoopbackPort();
    WriteConfig();
    std::string prefix = prefix_.Path() + "/";
    std::string config = prefix_.File("nginx.conf");
    std::string errorLog = prefix_.File("error.log");
    pid_ = ::fork();
    if (pid_ == 0) {
        // nginx ends with the test process, however that ends, and keeps off its output.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(kNginx, kNginx, "-q", "-p", prefix.c_str(), "-c", config.c_str(), "-e",
                errorLog.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid_ > 0 && WaitListening();
}

void NginxServer::WriteConfig() const {
    std::string prefix = prefix_.Path();
    std::string config;
    config += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    config += "pid " + prefix + "/nginx.pid;\nerror_log " + prefix + "/error.log;\n";
    if (::geteuid() == 0) {
        // Workers of a root nginx would otherwise run as nobody, who cannot read the prefix.
        config += "user root root;\n";
    }
    config += "events { worker_connections 64; }\nhttp {\n    access_log off;\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        config += "    " + std::string(kind) + "_temp_path " + prefix + "/" + kind + ";\n";
    }
    config +=
        "    types { text/html html; text/plain txt; application/zip zip; }\n"
        "    default_type application/octet-stream;\n"
        "    server {\n"
        "        listen 127.0.0.1:" +
        std::to_string(port_) + ";\n        root " + prefix + "/www;\n    }\n}\n";
    TempDir::WriteFile(prefix_.File("nginx.conf"), config);
}

bool NginxServer::WaitListening() {
    for (int i = 0; i < 500; ++i) {
        if (Accepts(port_)) {
            return true;
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void NginxServer::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}
