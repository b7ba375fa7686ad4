// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace sys {

// The length of a regular file that can be opened for reading; false when it cannot.
[[nodiscard]] bool ReadableFileLength(const std::string& path, std::int64_t& length);
// Renames a file without replacing an existing target; false with errno set on failure.
[[nodiscard]] bool MoveFile(const std::string& from, const std::string& to);
// Deletes a file (a symlink itself, never its target); false with errno set on failure.
[[nodiscard]] bool RemoveFile(const std::string& path);

// Creates one folder level (on POSIX systems with mode 0755 less the umask); true when
// it was made or already stands there as a folder. False with errno set otherwise.
[[nodiscard]] bool CreateFolder(const std::string& path);
// True when something (a file, a folder, anything but a dangling name) exists at the path.
bool PathExists(const std::string& path);

}  // namespace sys
