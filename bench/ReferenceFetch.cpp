// SPDX-License-Identifier: MIT
// The least a download must do per chunk, as a yardstick for the transfer engine: one
// HTTP/1.0 GET, the header read byte by byte, then poll, a receive of at most 512 bytes
// and a write until the server closes the connection. No notifications, no window.
//   reference-fetch http://127.0.0.1:PORT/PATH OUTFILE
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Fail(const char* what) {
    std::perror(what);
    return 1;
}

bool ReadHeader(int fd) {
    int lineEnds = 0;
    char c = 0;
    while (lineEnds < 2 && ::recv(fd, &c, 1, 0) == 1) {
        lineEnds = c == '\n' ? lineEnds + 1 : (c == '\r' ? lineEnds : 0);
    }
    return lineEnds == 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: reference-fetch http://127.0.0.1:PORT/PATH OUTFILE\n");
        return 2;
    }
    std::string url = argv[1];
    std::string rest = url.substr(url.find("://") + 3);
    std::string hostPort = rest.substr(0, rest.find('/'));
    std::string path = rest.substr(rest.find('/'));
    int port = std::atoi(hostPort.substr(hostPort.find(':') + 1).c_str());

    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return Fail("connect");
    }
    std::string request = "GET " + path + " HTTP/1.0\r\nHost: " + hostPort +
                          "\r\nRange: bytes=0-\r\nConnection: Close\r\n\r\n";
    if (::send(fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()) ||
        !ReadHeader(fd)) {
        return Fail("request");
    }
    int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char buffer[512];
    pollfd wait{fd, POLLIN, 0};
    while (::poll(&wait, 1, 30000) == 1) {
        ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got <= 0) {
            break;
        }
        if (::write(out, buffer, static_cast<size_t>(got)) != got) {
            return Fail("write");
        }
    }
    ::close(out);
    ::close(fd);
    return 0;
}
