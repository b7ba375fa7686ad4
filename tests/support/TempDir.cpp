// SPDX-License-Identifier: MIT
#include "support/TempDir.h"

#include "platform/sys/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Removes the folder and reads and writes files by UTF-8 path. The error code keeps a failed
// removal from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FileSystemPath(path_), ignored);
}

void TempDir::WriteFile(const std::string& path, const std::string& data) {
    std::ofstream out(FileSystemPath(path), std::ios::binary | std::ios::trunc);
    out << data;
}

std::string TempDir::ReadFile(const std::string& path) {
    std::string data;
    // A failed read marks the test as failed but lets it run on.
    EXPECT_TRUE(sys::ReadWholeFile(path, data)) << path;
    return data;
}

std::filesystem::path TempDir::FileSystemPath(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}
