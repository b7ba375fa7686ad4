// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// An absolute folder named by an environment variable, without trailing separators (a
// drive's root keeps its own); empty when the variable is unset or relative (a relative
// value is to be ignored).
std::string FolderFromEnvironment(const char* name);

// Makes `path` a folder that only the user can use: creates it with mode 0700 when it is
// missing, and takes group and other permissions away from a folder of the user's own
// that has them (on Windows a new folder takes the permissions of the user's folder it is
// made in). A symlink (or junction), a non-folder or a folder of another user is refused,
// since another user could then read or replace what is written there. `what` names the folder
// in the error ("temporary folder"); on failure `error` says why.
bool MakeOwnFolder(const std::string& path, const std::string& what, std::string& error);

// The folder that keeps what must survive between starts of the user's stubs:
// $XDG_STATE_HOME/verlo/, or ~/.local/state/verlo/ when that is unset; on Windows
// %LOCALAPPDATA%\Verlo\. It is made as by MakeOwnFolder (missing parents are created,
// with mode 0700). On success `folder` ends with a separator; false when there is no home
// folder or the folder cannot be used.
bool StateFolder(std::string& folder, std::string& error);

}  // namespace sys
