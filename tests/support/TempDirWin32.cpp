// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "support/TempDir.h"

// Windows has no mkdtemp: a new folder under a random name, as mkdtemp makes it.
TempDir::TempDir() {
    std::mt19937 random{std::random_device{}()};
    std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder = base / ("verlo-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(folder, error)) {
            std::u8string utf8 = folder.u8string();
            path_.assign(utf8.begin(), utf8.end());
            return;
        }
    }
    ADD_FAILURE() << "cannot make a temporary folder";
}
