// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace sys {

// The user's private temporary folder, ${TMPDIR:-/tmp}/verlo-<uid>/ (on Windows
// verlo\ in the user's temporary folder, which GetTempPathW names), made the user's own
// as by MakeOwnFolder: the packed files are written there. On success `folder` ends
// with a separator; on failure `error` says why.
bool PrivateTempFolder(std::string& folder, std::string& error);

// ${TMPDIR:-/tmp}/verlo-<uid>-lock/ (on Windows verlo-lock\), made the same way: the
// single-instance lock's folder when the desktop gives no runtime folder. It is kept
// apart from the packed files, so that no packed file can take the lock's place.
bool PrivateLockFolder(std::string& folder, std::string& error);

}  // namespace sys
