#pragma once

#include <string>

#include "peers/PeerProcess.h"
#include "support/TempDir.h"

// A private nginx serving the files of its root folder on 127.0.0.1 at a free port, with
// byte ranges, started in the foreground with a configuration written into a temporary
// prefix and stopped by the destructor. A failed start is reported as a test failure.
class NginxServer {
public:
    NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool Running() const { return process_.Running(); }
    int Port() const { return port_; }
    std::string Url(const std::string& name) const;
    // Puts a file under the served root.
    void Serve(const std::string& name, const std::string& data) const;
    // The path of a served file, for files too large to write through Serve.
    std::string FilePath(const std::string& name) const { return prefix_.File("www/" + name); }

private:
    bool Start();
    void WriteConfig() const;

    TempDir prefix_;
    int port_ = 0;
    PeerProcess process_;
};
