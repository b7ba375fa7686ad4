#pragma once

#include <string>

namespace sys {

// The user's private temporary folder, ${TMPDIR:-/tmp}/verlo-<uid>/, created with mode
// 0700 when missing. It is refused when it is a symlink, not a folder, or owned by
// another user, since another user could then read or replace what is written there.
// On success `folder` ends with '/'; on failure `error` says why.
bool PrivateTempFolder(std::string& folder, std::string& error);

}  // namespace sys
