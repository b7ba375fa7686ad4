// SPDX-License-Identifier: MIT
#include "peers/NginxServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "peers/FreePort.h"
#include "peers/UrlHost.h"

namespace {

constexpr const char* kNginx = "/usr/sbin/nginx";
constexpr int kStartTries = 3;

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
    WriteConfig();
    std::string errorLog = prefix_.File("error.log");
    return process_.Start({kNginx, "-q", "-p", prefix_.Path() + "/", "-c",
                           prefix_.File("nginx.conf"), "-e", errorLog},
                          port_, errorLog, listen_.address);
}

void NginxServer::WriteConfig() const {
    std::string prefix = prefix_.Path();
    std::string config;
    config += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    config += "pid " + prefix + "/nginx.pid;\nerror_log " + prefix + "/error.log;\n";
    if (::geteuid() == 0) {
        // Workers of a root nginx would otherwise run as nobody, who cannot read the prefix.
        config += "user root root;\n";
    }
    config += "events { worker_connections 64; }\nhttp {\n    access_log off;\n";
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        config += "    " + std::string(kind) + "_temp_path " + prefix + "/" + kind + ";\n";
    }
    std::string tls;
    if (!listen_.certificate.empty()) {
        tls = " ssl;\n        ssl_certificate " + listen_.certificate +
              ";\n        ssl_certificate_key " + listen_.key;
    }
    config +=
        "    types { text/html html; text/plain txt; application/zip zip; }\n"
        "    default_type application/octet-stream;\n"
        "    server {\n"
        "        listen " +
        UrlHost(listen_.address) + ":" + std::to_string(port_) + tls + ";\n        root " + prefix +
        "/www;\n" + locations_ + "    }\n}\n";
    TempDir::WriteFile(prefix_.File("nginx.conf"), config);
}
