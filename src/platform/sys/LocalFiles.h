// SPDX-License-Identifier: MIT
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace sys {

// Opens `path` with `flags` (and `mode` when it creates) only when it is a regular file;
// `info` receives its status. The open itself never waits, so a FIFO or a device under
// that name can neither block the caller nor take its data. Returns the descriptor, or
// -1 with errno set (EINVAL when the name is not a regular file).
int OpenRegularFile(const std::string& path, int flags, mode_t mode, struct stat& info);

// The length of a regular file that can be opened for reading; false when it cannot.
[[nodiscard]] bool ReadableFileLength(const std::string& path, std::int64_t& length);
// Renames a file without replacing an existing target; false with errno set on failure.
[[nodiscard]] bool MoveFile(const std::string& from, const std::string& to);
// Deletes a file (a symlink itself, never its target); false with errno set on failure.
[[nodiscard]] bool RemoveFile(const std::string& path);

// Creates one folder level with mode 0755 (less the umask); true when it was made or
// already stands there as a folder. False with errno set otherwise.
[[nodiscard]] bool CreateFolder(const std::string& path);
// True when something (a file, a folder, anything but a dangling name) exists at the path.
bool PathExists(const std::string& path);

}  // namespace sys
