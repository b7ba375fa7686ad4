// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/TempDir.h"

// mkdtemp fills in the X's in place, so `pattern` itself becomes the new folder's path.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "verlo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
    }
    path_ = pattern;
}
