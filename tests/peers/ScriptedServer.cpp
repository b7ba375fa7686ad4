// SPDX-License-Identifier: MIT
#include "peers/ScriptedServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace {

// Plays prepared replies to HTTP clients from one background thread. For each connection it reads
// the request header, records it and runs the steps of the script whose turn it is. Two eventfds
// steer the thread from outside: one ends every wait when the server is destroyed, the other lets
// Hold steps pass. The request list is shared with the test's thread and guarded by the lock.
constexpr std::chrono::milliseconds kPause{2};

}  // namespace

ScriptedServer::ScriptedServer(std::vector<Script> scripts) : scripts_(std::move(scripts)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    wake_ = ::eventfd(0, EFD_CLOEXEC);
    release_ = ::eventfd(0, EFD_CLOEXEC);
    // The port is left 0, so bind takes a free one and getsockname reads it back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || wake_ < 0 || release_ < 0 ||
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ADD_FAILURE() << "scripted server could not listen";
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, so the thread finds the sockets and eventfds ready.
    thread_ = std::thread([this] { Serve(); });
}

namespace {

// Makes an eventfd readable for good (nothing ever reads it back).
void Signal(int eventFd) {
    std::uint64_t one = 1;
    if (eventFd >= 0 && ::write(eventFd, &one, sizeof one) != sizeof one) {
        ADD_FAILURE() << "scripted server could not be signalled";
    }
}

}  // namespace

ScriptedServer::~ScriptedServer() {
    // The thread must have ended before its descriptors are closed, so the signal and the join
    // come first.
    Signal(wake_);
    if (thread_.joinable()) {
        thread_.join();
    }
    ::close(listener_);
    ::close(wake_);
    ::close(release_);
}

void ScriptedServer::Release() {
    // The eventfd stays readable, so a release given before a Hold step is reached counts as well.
    Signal(release_);
}

Script ScriptedServer::Answer(const std::string& bytes) {
    return {{ScriptStep::Send, bytes}};
}

std::string ScriptedServer::Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

std::vector<std::string> ScriptedServer::Requests() const {
    std::lock_guard<std::mutex> guard(lock_);
    return requests_;
}

void ScriptedServer::Serve() {
    std::size_t served = 0;
    while (WaitReadable(listener_)) {
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        std::string request = ReadRequest(client);
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Recorded before the answer is sent, so a test that has the reply finds its request
            // in Requests().
            requests_.push_back(request);
        }
        // With two scripts, connections 0, 1 and 2 get scripts 0, 1 and 1. The list needs at least
        // one script for this index to exist.
        Answer(client, scripts_[std::min(served, scripts_.size() - 1)]);
        ++served;
    }
}

// Takes over `client`: every way out of this method closes it, so Serve does not.
void ScriptedServer::Answer(int client, const Script& script) {
    // Every step's bytes leave at once, not held back to be sent with the next step's.
    int noDelay = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    for (const ScriptStep& step : script) {
        switch (step.kind) {
            case ScriptStep::Send:
                if (::send(client, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL) < 0) {
                    ::close(client);
                    return;
                }
                break;
            case ScriptStep::Stall: {
                char byte = 0;
                // Whatever the client still sends is read and dropped, so that its close is
                // noticed as a receive of 0 bytes.
                while (WaitReadable(client) && ::recv(client, &byte, 1, 0) > 0) {
                }
                break;
            }
            case ScriptStep::Hold:
                // False means the server is stopping; giving up here lets the destructor's join
                // finish without a Release().
                if (!WaitReadable(release_)) {
                    ::close(client);
                    return;
                }
                break;
            case ScriptStep::Pause:
                std::this_thread::sleep_for(kPause);
                break;
            case ScriptStep::Reset: {
                // Lingering switched on with a time of 0 makes close send a reset instead of the
                // normal end of the connection.
                linger abort{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                ::close(client);
                return;
            }
        }
    }
    ::close(client);
}

// Waits until `fd` is readable; false once the server is asked to stop.
bool ScriptedServer::WaitReadable(int fd) const {
    pollfd entries[2] = {{fd, POLLIN, 0}, {wake_, POLLIN, 0}};
    while (::poll(entries, 2, -1) < 0) {
    }
    return (entries[1].revents & POLLIN) == 0;
}

std::string ScriptedServer::ReadRequest(int client) const {
    std::string request;
    char buffer[512];
    // The whole text is searched each time, because the blank line may be split over two receives.
    // Bytes that arrive behind the header in the same receive are kept too.
    while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) {
            // A client that closes early leaves a partial or empty request, which is still
            // recorded and uses up a script.
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
}
