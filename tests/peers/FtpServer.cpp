// SPDX-License-Identifier: MIT
#include "peers/FtpServer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "peers/FreePort.h"
#include "peers/UrlHost.h"

namespace {

// Runs pyftpdlib as a child process for tests. The constructor makes the served folder, then
// launches the server on a fresh port until it accepts connections or the tries run out. Url and
// Serve build on the port and folder settled there, so files can still be added while the server
// runs.
constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTries = 3;

}  // namespace

FtpServer::FtpServer(std::string address) : address_(std::move(address)) {
    // The folder is handed to the server as its root, so it has to exist before the first Start.
    std::filesystem::create_directory(folder_.File("files"));
    // Another process may take the free port before the server binds it; try a new one then.
    for (int tries = 0; tries < kStartTries && !Running(); ++tries) {
        Start();
    }
    if (!Running()) {
        ADD_FAILURE() << "pyftpdlib did not start: " << TempDir::ReadFile(folder_.File("log"));
    }
}

std::string FtpServer::Url(const std::string& name) const {
    return "ftp://" + UrlHost(address_) + ":" + std::to_string(port_) + "/" + name;
}

void FtpServer::Serve(const std::string& name, const std::string& data) const {
    TempDir::WriteFile(FilePath(name), data);
}

bool FtpServer::Start() {
    port_ = FreeLoopbackPort();
    return process_.Start({kPython, "-m", "pyftpdlib", "-i", address_, "-p", std::to_string(port_),
                           "-d", folder_.File("files"), "-u", kUser, "-P", kPassword},
                          port_, folder_.File("log"), address_);
}
