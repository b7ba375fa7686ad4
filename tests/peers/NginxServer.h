// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "peers/PeerProcess.h"
#include "support/TempDir.h"

// Where an nginx listens: a numeric address, and with a certificate and its key, HTTPS.
struct NginxListen {
    std::string address = "127.0.0.1";
    std::string certificate;
    std::string key;
};

// A private nginx serving the files of its root folder at a free port, with byte ranges,
// started in the foreground with the configuration of nginx.conf.in (shared with
// serve.sh) filled in and written into a temporary prefix, and stopped by the
// destructor. A failed start is reported as a test failure. `locations` are directives
// added to the server block, such as locations that answer with a redirection
// ("location = /a { return 302 /b; }").
class NginxServer {
public:
    explicit NginxServer(NginxListen listen = {}, std::string locations = "");
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;

    bool Running() const { return process_.Running(); }
    int Port() const { return port_; }
    // The URL of a served file, at the listening address or at a host name given.
    std::string Url(const std::string& name, const std::string& host = "") const;
    // Puts a file under the served root.
    void Serve(const std::string& name, const std::string& data) const;
    // The path of a served file, for files too large to write through Serve.
    std::string FilePath(const std::string& name) const { return prefix_.File("www/" + name); }

private:
    bool Start();
    void WriteConfig() const;

    NginxListen listen_;
    std::string locations_;
    TempDir prefix_;
    int port_ = 0;
    PeerProcess process_;
};
