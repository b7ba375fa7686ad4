// SPDX-License-Identifier: MIT
#include "platform/sys/PrivateTempFolder.h"

#include <unistd.h>

#include "platform/sys/OwnFolder.h"

namespace sys {
namespace {

std::string BaseTempFolder() {
    std::string base = FolderFromEnvironment("TMPDIR");
    // Empty stands for an unset or relative TMPDIR.
    return base.empty() ? "/tmp" : base;
}

// Makes ${TMPDIR:-/tmp}/verlo-<uid><suffix>/ the user's own folder.
bool OwnTempFolder(const std::string& suffix, const std::string& what, std::string& folder,
                   std::string& error) {
    // User 1000 with suffix "-lock" gets "/tmp/verlo-1000-lock". The id keeps users apart who
    // share one /tmp.
    std::string path = BaseTempFolder() + "/verlo-" + std::to_string(::getuid()) + suffix;
    if (!MakeOwnFolder(path, what, error)) {
        return false;
    }
    // Written only after MakeOwnFolder has accepted the path; on failure `folder` is untouched and
    // `error` holds its message.
    folder = path + "/";
    return true;
}

}  // namespace

bool PrivateTempFolder(std::string& folder, std::string& error) {
    return OwnTempFolder("", "temporary folder", folder, error);
}

bool PrivateLockFolder(std::string& folder, std::string& error) {
    // The suffix alone separates this folder from the packed files; the second text only words the
    // errors.
    return OwnTempFolder("-lock", "lock folder", folder, error);
}

}  // namespace sys
