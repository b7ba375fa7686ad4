// SPDX-License-Identifier: MIT
#include "peers/PlainHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "peers/FreePort.h"

namespace {

// Runs Python's http.server as a child process for tests. The constructor makes the served folder,
// then launches on a new port until the server accepts connections or the tries run out. Url and
// Serve use the port and folder it settled.
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTries = 3;

}  // namespace

PlainHttpServer::PlainHttpServer() {
    std::filesystem::create_directory(folder_.File("files"));
    // Another process may take the free port before the server binds it; try a new one then.
    for (int tries = 0; tries < kStartTries && !Running(); ++tries) {
        Start();
    }
    if (!Running()) {
        ADD_FAILURE() << "http.server did not start: " << TempDir::ReadFile(folder_.File("log"));
    }
}

std::string PlainHttpServer::Url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + name;
}

void PlainHttpServer::Serve(const std::string& name, const std::string& data) const {
    TempDir::WriteFile(folder_.File("files/" + name), data);
}

bool PlainHttpServer::Start() {
    port_ = FreeLoopbackPort();
    // The ready check uses the default host of PeerProcess::Start, which matches the address bound
    // here.
    return process_.Start({kPython, "-m", "http.server", std::to_string(port_), "--bind",
                           "127.0.0.1", "--directory", folder_.File("files")},
                          port_, folder_.File("log"));
}
