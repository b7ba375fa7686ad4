// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "peers/PeerProcess.h"
#include "support/TempDir.h"

// Python's http.server on 127.0.0.1 at a free port, serving the files of its folder,
// stopped by the destructor. It ignores byte ranges: every GET is answered 200 with the
// whole file, as many simple servers do. A failed start is reported as a test failure.
class PlainHttpServer {
public:
    PlainHttpServer();

    bool Running() const { return process_.Running(); }
    std::string Url(const std::string& name) const;
    // Puts a file into the served folder.
    void Serve(const std::string& name, const std::string& data) const;

private:
    bool Start();

    TempDir folder_;
    int port_ = 0;
    PeerProcess process_;
};
