// SPDX-License-Identifier: MIT
#include "platform/sys/OwnFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/SystemText.h"

namespace sys {
namespace {

constexpr mode_t kOwnerOnly = 0700;

// Creates each missing folder on the way to `path` with mode 0700.
bool MakeParents(const std::string& path) {
    // The search starts after the root's slash and stops before the last name: for "/a/b/verlo" it
    // makes "/a" and "/a/b", and leaves "verlo" to MakeOwnFolder.
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        // EEXIST is the usual case. A plain file in the way passes here too, but the next mkdir
        // below it then fails with ENOTDIR.
        if (::mkdir(path.substr(0, slash).c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string FolderFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    std::string folder = value != nullptr && value[0] == '/' ? value : "";
    // "/x//" becomes "/x", while "/" alone is kept as the root.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

bool MakeOwnFolder(const std::string& path, const std::string& what, std::string& error) {
    // An existing folder goes on to the same checks as a new one. The umask can take bits from the
    // mode given here; fchmod below restores them.
    if (::mkdir(path.c_str(), kOwnerOnly) != 0 && errno != EEXIST) {
        error = "Error: cannot create the " + what + " " + path + ": " + SystemText(errno);
        return false;
    }
    // Opened without following a link, so the checks and the mode change below act on
    // the very folder that is used.
    int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW and O_DIRECTORY make open fail with one of these two for a symlink or a
        // non-folder.
        error = errno == ELOOP || errno == ENOTDIR
                    ? "Error: the " + what + " " + path + " is not a folder of its own."
                    : "Error: cannot use the " + what + " " + path + ": " + SystemText(errno);
        return false;
    }
    // The owner is checked before the mode, so that even root, who could change any folder,
    // refuses another user's instead of altering it. The mode must be exactly 0700: 0755 loses
    // bits, 0500 gains one. Each message is built before close can change errno.
    struct stat info {};
    bool usable = ::fstat(fd, &info) == 0;
    if (!usable) {
        error = "Error: cannot use the " + what + " " + path + ": " + SystemText(errno);
    } else if (info.st_uid != ::getuid()) {
        usable = false;
        error = "Error: the " + what + " " + path + " belongs to another user.";
    } else if ((info.st_mode & 0777) != kOwnerOnly && ::fchmod(fd, kOwnerOnly) != 0) {
        usable = false;
        error = "Error: cannot make the " + what + " " + path + " private: " + SystemText(errno);
    }
    ::close(fd);
    return usable;
}

bool StateFolder(std::string& folder, std::string& error) {
    std::string base = FolderFromEnvironment("XDG_STATE_HOME");
    if (base.empty()) {
        std::string home = FolderFromEnvironment("HOME");
        if (home.empty()) {
            error = "Error: there is no home folder to keep the state in.";
            return false;
        }
        // Only the home folder gets this tail; XDG_STATE_HOME already names the state folder
        // itself.
        base = home + "/.local/state";
    }
    std::string path = base + "/verlo";
    // Parents that already exist are neither checked nor changed; only the last folder must be the
    // user's own.
    if (!MakeParents(path)) {
        error = "Error: cannot create the state folder " + path + ": " + SystemText(errno);
        return false;
    }
    if (!MakeOwnFolder(path, "state folder", error)) {
        return false;
    }
    // Set only on success, so a failed call leaves the caller's `folder` as it was.
    folder = path + "/";
    return true;
}

}  // namespace sys
