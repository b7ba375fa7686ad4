// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <string>

namespace sys {

// Opens `path` with `flags` (and `mode` when it creates) only when it is a regular file;
// `info` receives its status. The open itself never waits, so a FIFO or a device under
// that name can neither block the caller nor take its data. Returns the descriptor, or
// -1 with errno set (EINVAL when the name is not a regular file).
int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& info);

}  // namespace sys
