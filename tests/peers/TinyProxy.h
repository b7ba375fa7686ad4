// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "peers/PeerProcess.h"
#include "support/TempDir.h"

// Whom a tinyproxy serves and where it lets a tunnel go.
struct TinyProxyRules {
    // The one port CONNECT may reach; 0 refuses every CONNECT.
    int connectPort = 0;
    // With a user, only requests carrying these Basic credentials are served.
    std::string user;
    std::string password;
};

// A private tinyproxy on 127.0.0.1 at a free port, serving only 127.0.0.1, started in the
// foreground with a configuration written into a temporary folder and stopped by the
// destructor. A failed start is reported as a test failure.
class TinyProxy {
public:
    explicit TinyProxy(TinyProxyRules rules = {});
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool Running() const { return process_.Running(); }
    int Port() const { return port_; }
    // A proxy setting for this proxy, "http://USER:PASSWORD@127.0.0.1:PORT/" with
    // credentials given, "http://127.0.0.1:PORT/" without.
    std::string Setting(const std::string& user = "", const std::string& password = "") const;
    // The request lines the proxy has read so far, as its log records them: "GET
    // http://HOST/PATH HTTP/1.0", "CONNECT HOST:PORT HTTP/1.1".
    std::vector<std::string> Requests() const;

private:
    bool Start();
    void WriteConfig() const;

    TinyProxyRules rules_;
    TempDir folder_;
    int port_ = 0;
    PeerProcess process_;
};
