// SPDX-License-Identifier: MIT
#include "peers/TinyProxy.h"

#include <gtest/gtest.h>

#include <sstream>

#include "peers/FreePort.h"

namespace {

constexpr const char* kTinyProxy = "/usr/bin/tinyproxy";
constexpr const char* kRequestMark = "): ";
constexpr int kStartTries = 3;

}  // namespace

TinyProxy::TinyProxy(TinyProxyRules rules) : rules_(std::move(rules)) {
    // Another process may take the free port before tinyproxy binds it; try a new one then.
    for (int tries = 0; tries < kStartTries && !Running(); ++tries) {
        Start();
    }
    if (!Running()) {
        ADD_FAILURE() << "tinyproxy did not start: " << TempDir::ReadFile(folder_.File("log"));
    }
}

std::string TinyProxy::Setting(const std::string& user, const std::string& password) const {
    std::string credentials = user.empty() ? "" : user + ":" + password + "@";
    return "http://" + credentials + "127.0.0.1:" + std::to_string(port_) + "/";
}

std::vector<std::string> TinyProxy::Requests() const {
    std::vector<std::string> requests;
    std::istringstream log(TempDir::ReadFile(folder_.File("log")));
    for (std::string line; std::getline(log, line);) {
        auto mark = line.find(kRequestMark);
        if (line.find("Request (file descriptor") != std::string::npos &&
            mark != std::string::npos) {
            requests.push_back(line.substr(mark + std::string(kRequestMark).size()));
        }
    }
    return requests;
}

bool TinyProxy::Start() {
    port_ = FreeLoopbackPort();
    WriteConfig();
    return process_.Start({kTinyProxy, "-d", "-c", folder_.File("tinyproxy.conf")}, port_,
                          folder_.File("output"));
}

void TinyProxy::WriteConfig() const {
    std::string config = "Port " + std::to_string(port_) +
                         "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 16\n"
                         "LogLevel Connect\nLogFile \"" +
                         folder_.File("log") + "\"\nPidFile \"" + folder_.File("pid") +
                         "\"\nConnectPort " + std::to_string(rules_.connectPort) + "\n";
    if (!rules_.user.empty()) {
        config += "BasicAuth " + rules_.user + " " + rules_.password + "\n";
    }
    TempDir::WriteFile(folder_.File("tinyproxy.conf"), config);
}
