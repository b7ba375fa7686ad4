// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "peers/PeerProcess.h"
#include "support/TempDir.h"

// A private pyftpdlib server on a numeric address (127.0.0.1 unless told) at a free port, serving
// the files of its folder read-only to one user with a password, stopped by the destructor. A
// failed start is reported as a test failure.
class FtpServer {
public:
    static constexpr const char* kUser = "anna";
    static constexpr const char* kPassword = "s3cret";

    explicit FtpServer(std::string address = "127.0.0.1");

    bool Running() const { return process_.Running(); }
    int Port() const { return port_; }
    std::string Url(const std::string& name) const;
    // Puts a file into the served folder.
    void Serve(const std::string& name, const std::string& data) const;
    std::string FilePath(const std::string& name) const { return folder_.File("files/" + name); }

private:
    bool Start();

    std::string address_;
    TempDir folder_;
    int port_ = 0;
    PeerProcess process_;
};
