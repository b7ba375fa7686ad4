// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with all it holds when
// the object goes away. Path() ends without '/'.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    static void WriteFile(const std::string& path, const std::string& data);
    static std::string ReadFile(const std::string& path);
    // The file system's name for a UTF-8 path (Windows' file names are UTF-16).
    static std::filesystem::path FileSystemPath(const std::string& path);

private:
    std::string path_;
};
