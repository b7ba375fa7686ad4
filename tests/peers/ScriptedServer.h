// SPDX-License-Identifier: MIT
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the scripted server does on one connection after it has read the request header.
struct ScriptStep {
    enum Kind {
        Send,   // sends `bytes`
        Stall,  // sends nothing more until the client closes (or the server stops)
        Reset,  // aborts the connection with a TCP reset
        Hold,   // sends nothing until Release() has been called (or the server stops)
        Pause,  // waits a few milliseconds, so that what was sent before tends to arrive alone
    };
    Kind kind = Send;
    std::string bytes;
};
// The steps for one connection; the connection is closed after the last one.
using Script = std::vector<ScriptStep>;

// A one-client HTTP peer on 127.0.0.1 that answers the n-th connection with the n-th
// script (the last script again once they run out) and records every request header.
// It gives the replies no real server gives: wrong lengths, stalls, resets, odd headers.
class ScriptedServer {
public:
    explicit ScriptedServer(std::vector<Script> scripts);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // A script that sends these bytes and closes.
    static Script Answer(const std::string& bytes);

    int Port() const { return port_; }
    std::string Url(const std::string& name) const;
    std::vector<std::string> Requests() const;
    // Lets every Hold step, now and later, go on.
    void Release();

private:
    void Serve();
    void Answer(int client, const Script& script);
    bool WaitReadable(int fd) const;
    std::string ReadRequest(int client) const;

    std::vector<Script> scripts_;
    int listener_ = -1;
    int wake_ = -1;
    int release_ = -1;
    int port_ = 0;
    mutable std::mutex lock_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
