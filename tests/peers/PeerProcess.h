// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A server program run for a test: started with its output sent to a log file, ready once
// it accepts connections on its port on its address (127.0.0.1 unless told), ended with SIGTERM by
// Stop or the destructor, and also when the test process ends, however that ends.
class PeerProcess {
public:
    PeerProcess() = default;
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // Runs `argv` (the program path first) and waits until it listens on `port` of the
    // numeric address `host`; false when it ended or did not listen in time, after which it
    // is stopped.
    bool Start(const std::vector<std::string>& argv, int port, const std::string& logPath,
               const std::string& host = "127.0.0.1");
    void Stop();
    bool Running() const { return pid_ > 0; }

private:
    bool WaitListening(const std::string& host, int port);

    pid_t pid_ = -1;
};
