/*
 * Makes a temporary folder for the current user and hands out its path only after checking what
 * really stands there. The path is built from TMPDIR or /tmp and the user's id, the folder is
 * created if missing, and then its type and owner are checked. No state is kept, so each call
 * repeats all the steps.
 */
#include "platform/sys/PrivateTempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/sys/SystemText.h"

namespace sys {
namespace {

std::string BaseTempFolder() {
    const char* tmpdir = std::getenv("TMPDIR");
    // An unset or relative TMPDIR falls back to /tmp.
    std::string base = tmpdir != nullptr && tmpdir[0] == '/' ? tmpdir : "/tmp";
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base;
}

bool CheckOwnFolder(const std::string& path, std::string& error) {
    struct stat info {};
    // lstat looks at the name itself; stat would report a symlink's target.
    if (::lstat(path.c_str(), &info) != 0) {
        error = "Error: cannot use the temporary folder " + path + ": " + SystemText(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) {
        error = "Error: the temporary folder " + path + " is not a folder of its own.";
        return false;
    }
    if (info.st_uid != ::getuid()) {
        error = "Error: the temporary folder " + path + " belongs to another user.";
        return false;
    }
    return true;
}

}  // namespace

bool PrivateTempFolder(std::string& folder, std::string& error) {
    std::string path = BaseTempFolder() + "/verlo-" + std::to_string(::getuid());
    // EEXIST is normal after an earlier run, but in a shared /tmp someone else may have taken the
    // name, hence the check that follows.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "Error: cannot create the temporary folder " + path + ": " + SystemText(errno);
        return false;
    }
    if (!CheckOwnFolder(path, error)) {
        return false;
    }
    folder = path + "/";
    return true;
}

}  // namespace sys
