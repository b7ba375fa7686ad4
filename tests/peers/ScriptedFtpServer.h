// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// How the scripted FTP server behaves. Every verb has an ordinary reply unless `replies`
// names another; in any reply "{port}" stands for the data port as the two numbers of a
// passive reply ("p1,p2").
struct FtpScript {
    // The one file every RETR serves, from the offset of the last REST.
    std::string file;
    std::string greeting = "220 Scripted FTP ready\r\n";
    // The first connection's greeting goes out a byte at a time, a short pause after each.
    bool trickleFirstGreeting = false;
    std::map<std::string, std::string> replies;
    // A line that comes late: sent after the reply to the named verb, together with the
    // reply to the command that follows it.
    std::map<std::string, std::string> late;
    // The first RETR sends only this many bytes and closes the data connection (-1: all).
    std::int64_t cutFirstRetrieveAt = -1;
    // REST is answered as usual, but RETR sends the file from its first byte all the same.
    bool ignoreRestart = false;
    // The first RETR stops after this many bytes (-1: never) for `pauseMilliseconds` and
    // then sends the rest; with 0 it sends nothing more and keeps the data connection open
    // until the server stops.
    std::int64_t pauseFirstRetrieveAt = -1;
    int pauseMilliseconds = 0;
};

// A one-client FTP peer on a numeric address (127.0.0.1 unless told) for the replies no
// real server gives; it refuses EPSV unless the script answers it. It serves its
// control connections one after another, offers a passive data port of its own and
// records every command line and how many data connections reached it.
class ScriptedFtpServer {
public:
    explicit ScriptedFtpServer(FtpScript script, std::string address = "127.0.0.1");
    ~ScriptedFtpServer();
    ScriptedFtpServer(const ScriptedFtpServer&) = delete;
    ScriptedFtpServer& operator=(const ScriptedFtpServer&) = delete;

    int Port() const { return port_; }
    int DataPort() const { return dataPort_; }
    std::string Url(const std::string& name) const;
    // Command lines of all connections, without their line ends.
    std::vector<std::string> Commands() const;
    int Connections() const;
    int DataConnections() const;

private:
    void Serve();
    void Converse(int client);
    // Answers one command line; false when the conversation ends.
    bool Answer(int client, const std::string& line, std::string& late);
    void SendFile(int client);
    // Closes data connections of earlier attempts that never got to RETR.
    void DropDataConnections();
    bool WaitReadable(int fd) const;
    std::string Expand(const std::string& reply) const;

    FtpScript script_;
    std::string address_;
    int listener_ = -1;
    int dataListener_ = -1;
    int wake_ = -1;
    int port_ = 0;
    int dataPort_ = 0;
    std::int64_t restart_ = 0;
    int retrieves_ = 0;
    // The data connection a pause without end keeps open.
    int heldData_ = -1;
    mutable std::mutex lock_;
    std::vector<std::string> commands_;
    int connections_ = 0;
    int dataConnections_ = 0;
    std::thread thread_;
};
