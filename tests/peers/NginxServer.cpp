// SPDX-License-Identifier: MIT
#include "peers/NginxServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "peers/FreePort.h"
#include "peers/UrlHost.h"

namespace {

// Runs nginx as a child process for tests. Each start picks a port, writes a complete
// configuration for it into the temporary prefix and waits until nginx accepts connections there.
// The certificate path decides both the ssl lines of the configuration and the scheme of the URLs,
// so the two agree.
constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr int kStartTries = 3;
// The configuration shared with tests/peers/serve.sh, with names between at signs to fill.
constexpr const char* kConfigTemplate = VERLO_NGINX_CONF_IN;

// Replaces every `name` in `text` with `value`.
void Fill(std::string& text, const std::string& name, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself contains `name` is not
    // filled again and cannot loop forever.
    for (auto at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size())) {
        text.replace(at, name.size(), value);
    }
}

}  // namespace

NginxServer::NginxServer(NginxListen listen, std::string locations)
    : listen_(std::move(listen)), locations_(std::move(locations)) {
    std::filesystem::create_directory(prefix_.File("www"));
    // Another process may take the free port before nginx binds it; try a new one then.
    for (int tries = 0; tries < kStartTries && !Running(); ++tries) {
        Start();
    }
    if (!process_.Running()) {
        ADD_FAILURE() << "nginx did not start: " << TempDir::ReadFile(prefix_.File("error.log"));
    }
}

std::string NginxServer::Url(const std::string& name, const std::string& host) const {
    return (listen_.certificate.empty() ? "http://" : "https://") +
           (host.empty() ? UrlHost(listen_.address) : host) + ":" + std::to_string(port_) + "/" +
           name;
}

void NginxServer::Serve(const std::string& name, const std::string& data) const {
    TempDir::WriteFile(FilePath(name), data);
}

bool NginxServer::Start() {
    port_ = FreeLoopbackPort();
    // The listen line holds the port, so the file is written anew for every try, after the port is
    // chosen.
    WriteConfig();
    std::string errorLog = prefix_.File("error.log");
    return process_.Start({kNginx, "-q", "-p", prefix_.Path() + "/", "-c",
                           prefix_.File("nginx.conf"), "-e", errorLog},
                          port_, errorLog, listen_.address);
}

void NginxServer::WriteConfig() const {
    std::string server = "listen " + UrlHost(listen_.address) + ":" + std::to_string(port_);
    if (!listen_.certificate.empty()) {
        server += " ssl;\n        ssl_certificate " + listen_.certificate +
                  ";\n        ssl_certificate_key " + listen_.key;
    }
    server += ";\n" + locations_;
    std::string config = TempDir::ReadFile(kConfigTemplate);
    Fill(config, "@PREFIX@", prefix_.Path());
    // Started as root, nginx would switch its workers to an unprivileged account, which may not be
    // able to read the temporary folder.
    Fill(config, "@USER@", ::geteuid() == 0 ? "user root root;" : "");
    Fill(config, "@SERVER@", server);
    TempDir::WriteFile(prefix_.File("nginx.conf"), config);
}
