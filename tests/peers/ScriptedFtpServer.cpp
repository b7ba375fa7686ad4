// SPDX-License-Identifier: MIT
#include "peers/ScriptedFtpServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "peers/UrlHost.h"

namespace {

// A listening socket on a numeric IPv4 or IPv6 address at a free port; -1 on failure.
int Listen(const std::string& host, int& port) {
    // One zeroed buffer is seen through both address types. The port stays 0, so the system picks
    // a free one at bind.
    sockaddr_storage address{};
    auto* four = reinterpret_cast<sockaddr_in*>(&address);
    auto* six = reinterpret_cast<sockaddr_in6*>(&address);
    socklen_t length = sizeof(sockaddr_in);
    if (::inet_pton(AF_INET6, host.c_str(), &six->sin6_addr) == 1) {
        six->sin6_family = AF_INET6;
        length = sizeof(sockaddr_in6);
    } else if (::inet_pton(AF_INET, host.c_str(), &four->sin_addr) == 1) {
        four->sin_family = AF_INET;
    } else {
        return -1;
    }
    int fd = ::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 8) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    // getsockname has overwritten the buffer with the bound address, so the port read here is the
    // one the system chose.
    port = ntohs(address.ss_family == AF_INET6 ? six->sin6_port : four->sin_port);
    return fd;
}

// An empty text counts as sent, so a script may leave a reply blank. A closed peer gives false
// instead of a SIGPIPE that would end the test program, and a short send counts as a failure too.
bool SendAll(int fd, const std::string& bytes) {
    return bytes.empty() || ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                                static_cast<ssize_t>(bytes.size());
}

}  // namespace

ScriptedFtpServer::ScriptedFtpServer(FtpScript script, std::string address)
    : script_(std::move(script)), address_(std::move(address)) {
    listener_ = Listen(address_, port_);
    dataListener_ = Listen(address_, dataPort_);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    if (listener_ < 0 || dataListener_ < 0 || wake_ < 0) {
        ADD_FAILURE() << "scripted FTP server could not listen";
        return;
    }
    // The thread starts last, when the sockets and the eventfd are in place. After a failure above
    // there is no thread, and the destructor closes whatever was opened.
    thread_ = std::thread([this] { Serve(); });
}

ScriptedFtpServer::~ScriptedFtpServer() {
    // Nothing reads the eventfd back, so one write ends the current wait and every later one. The
    // descriptors are closed only after the join, because the thread uses them until then.
    std::uint64_t one = 1;
    if (wake_ >= 0 && ::write(wake_, &one, sizeof one) != sizeof one) {
        ADD_FAILURE() << "scripted FTP server could not be woken";
    }
    if (thread_.joinable()) {
        thread_.join();
    }
    for (int fd : {listener_, dataListener_, wake_, heldData_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

std::string ScriptedFtpServer::Url(const std::string& name) const {
    return "ftp://" + UrlHost(address_) + ":" + std::to_string(port_) + "/" + name;
}

std::vector<std::string> ScriptedFtpServer::Commands() const {
    std::lock_guard<std::mutex> guard(lock_);
    return commands_;
}

int ScriptedFtpServer::Connections() const {
    std::lock_guard<std::mutex> guard(lock_);
    return connections_;
}

int ScriptedFtpServer::DataConnections() const {
    std::lock_guard<std::mutex> guard(lock_);
    return dataConnections_;
}

void ScriptedFtpServer::Serve() {
    while (WaitReadable(listener_)) {
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        {
            // The lock covers just the counter: Converse calls Connections(), which takes the same
            // lock.
            std::lock_guard<std::mutex> guard(lock_);
            ++connections_;
        }
        Converse(client);
        ::close(client);
    }
}

void ScriptedFtpServer::Converse(int client) {
    // Serve has already counted this connection, so the first one sees 1 here.
    if (script_.trickleFirstGreeting && Connections() == 1) {
        for (char byte : script_.greeting) {
            if (!SendAll(client, std::string(1, byte))) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } else if (!SendAll(client, script_.greeting)) {
        return;
    }
    std::string pending;
    // Holds the late line between two calls of Answer. It belongs to this connection and is lost
    // if no further command comes.
    std::string late;
    char buffer[512];
    while (WaitReadable(client)) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        // One receive may bring part of a line or several lines. From "USER a\r\nPA" the line
        // "USER a" is answered and "PA" waits for the next bytes.
        for (auto end = pending.find("\r\n"); end != std::string::npos;
             end = pending.find("\r\n")) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            if (!Answer(client, line, late)) {
                return;
            }
        }
    }
}

bool ScriptedFtpServer::Answer(int client, const std::string& line, std::string& late) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        commands_.push_back(line);
    }
    // "RETR a.bin" gives the verb "RETR" and the argument "a.bin". Without a space the whole line
    // is the verb and the argument is empty. Verbs are matched in upper case as written.
    std::string verb = line.substr(0, line.find(' '));
    std::string argument = line.size() > verb.size() ? line.substr(verb.size() + 1) : "";
    std::string reply;
    // A scripted reply changes only the text sent. The verb's effects below still happen, so after
    // RETR the server waits for a data connection whatever the reply said.
    auto scripted = script_.replies.find(verb);
    if (scripted != script_.replies.end()) {
        reply = scripted->second;
    } else if (verb == "USER") {
        reply = "331 Password required\r\n";
    } else if (verb == "PASS") {
        reply = "230 Logged in\r\n";
    } else if (verb == "TYPE") {
        reply = "200 Type set\r\n";
    } else if (verb == "SIZE") {
        reply = "213 " + std::to_string(script_.file.size()) + "\r\n";
    } else if (verb == "PASV") {
        reply = "227 Entering Passive Mode (127,0,0,1,{port})\r\n";
    } else if (verb == "REST") {
        reply = "350 Restarting\r\n";
    } else if (verb == "RETR") {
        reply = "150 Sending\r\n";
    } else if (verb == "QUIT") {
        reply = "221 Goodbye\r\n";
    } else {
        reply = "502 Not implemented\r\n";
    }
    if (verb == "PASV") {
        // This comes before the reply tells the client where to connect, so the next connection
        // SendFile accepts is not one left from an earlier attempt.
        DropDataConnections();
    }
    if (verb == "REST") {
        // Text that is not a number counts as 0. The offset is kept until the next REST, also
        // across connections.
        restart_ = script_.ignoreRestart ? 0 : std::strtoll(argument.c_str(), nullptr, 10);
    }
    // With a late line "426 Aborted\r\n" for RETR, a QUIT after it gets "426 Aborted\r\n221
    // Goodbye\r\n" in one send. The line is then replaced by the one for the current verb or by
    // nothing, so it goes out once.
    bool sent = SendAll(client, late + Expand(reply));
    auto lateLine = script_.late.find(verb);
    late = lateLine == script_.late.end() ? "" : lateLine->second;
    if (sent && verb == "RETR") {
        SendFile(client);
    }
    return sent && verb != "QUIT";
}

void ScriptedFtpServer::SendFile(int client) {
    if (!WaitReadable(dataListener_)) {
        return;
    }
    int data = ::accept4(dataListener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (data < 0) {
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock_);
        ++dataConnections_;
    }
    // An offset at or past the end sends no bytes; substr would throw for one past the end.
    std::string rest = restart_ < static_cast<std::int64_t>(script_.file.size())
                           ? script_.file.substr(static_cast<std::size_t>(restart_))
                           : "";
    // The count runs over all control connections, so the cut and the pause touch a single RETR in
    // the server's life. A RETR that got no data connection does not use it up.
    const bool first = retrieves_++ == 0;
    // The cut counts from the restart offset: with a file of 100 bytes, REST 40 and a cut at 10,
    // bytes 40 to 49 are sent. The closing 226 reply follows all the same.
    if (first && script_.cutFirstRetrieveAt >= 0 &&
        script_.cutFirstRetrieveAt < static_cast<std::int64_t>(rest.size())) {
        rest.resize(static_cast<std::size_t>(script_.cutFirstRetrieveAt));
    }
    if (first && script_.pauseFirstRetrieveAt >= 0) {
        // The pause counts within what the cut left, so a cut at 10 and a pause at 20 stop after
        // 10 bytes.
        const auto at =
            std::min(rest.size(), static_cast<std::size_t>(script_.pauseFirstRetrieveAt));
        SendAll(data, rest.substr(0, at));
        rest.erase(0, at);
        if (script_.pauseMilliseconds == 0) {
            // The destructor closes this descriptor after the join. Until then the client has the
            // 226 reply but sees no end of the data.
            heldData_ = data;
            SendAll(client, "226 Transfer complete\r\n");
            return;
        }
        // A stop does not cut this sleep short, so the destructor may wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(script_.pauseMilliseconds));
    }
    // Closing the data connection is what marks the end of the file for the client, so it comes
    // before the 226 reply.
    SendAll(data, rest);
    ::close(data);
    SendAll(client, "226 Transfer complete\r\n");
}

void ScriptedFtpServer::DropDataConnections() {
    pollfd entry{dataListener_, POLLIN, 0};
    // The zero timeout makes poll return at once when no connection is queued; accept4 alone would
    // block on this listener.
    while (::poll(&entry, 1, 0) > 0) {
        int data = ::accept4(dataListener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (data < 0) {
            return;
        }
        ::close(data);
    }
}

// Waits until `fd` is readable; false once the server is asked to stop.
bool ScriptedFtpServer::WaitReadable(int fd) const {
    pollfd entries[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is simply repeated.
    while (::poll(entries, 2, -1) < 0) {
    }
    // A stop wins even when `fd` is readable too. A hangup or error on `fd` also gives true, and
    // the next call on it reports that.
    return (entries[1].revents & POLLIN) == 0;
}

std::string ScriptedFtpServer::Expand(const std::string& reply) const {
    std::string text = reply;
    auto at = text.find("{port}");
    if (at != std::string::npos) {
        // The passive reply carries the port as high and low byte: 50000 becomes "195,80", since
        // 195 * 256 + 80 = 50000. Only the first "{port}" of a reply is filled.
        text.replace(at, 6,
                     std::to_string(dataPort_ / 256) + "," + std::to_string(dataPort_ % 256));
    }
    return text;
}
