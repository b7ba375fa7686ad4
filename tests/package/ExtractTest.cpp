// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "package/Package.h"
#include "platform/sys/MemorySource.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

// Filled through a reference, because GoogleTest's ASSERT macros need a function that returns
// void.
struct Extraction {
    bool ok = false;
    std::string error;
    package::Package package;
};

void Extract(const TestPackage& written, const std::string& folder, Extraction& result) {
    std::string bytes = written.Bytes();
    sys::MemorySource source(bytes);
    // A failed assertion leaves only this helper. The calling test goes on with ok still false, so
    // its own check of ok matters.
    ASSERT_TRUE(result.package.Read(source, result.error)) << result.error;
    // Extraction continues on the source that Read has advanced past the header and items. The
    // slash is added here because callers pass the folder without one.
    result.ok = result.package.ExtractPackedFiles(source, result.package.PackedFileCount,
                                                  folder + "/", result.error);
}

TEST(Extract, WritesEveryFileAndTakesTheSkinNameFromTheFirst) {
    TempDir dir;
    // A default package already holds one packed file, skin.ini. Files appended by a test need
    // PackedFileCount raised by hand to match.
    TestPackage package;
    package.Header.SkinIniName = "other.ini";
    package.Files.push_back({"empty.bin", ""});
    package.Files.push_back({"image.jpg", std::string("\xff\xd8\0\1", 4)});
    package.Header.PackedFileCount = 3;
    Extraction result;
    Extract(package, dir.Path(), result);
    ASSERT_TRUE(result.ok) << result.error;
    // The header said other.ini, but the name of the first packed file wins.
    EXPECT_EQ(result.package.SkinIniName, "skin.ini");
    EXPECT_EQ(TempDir::ReadFile(dir.File("skin.ini")), package.Files[0].Data);
    EXPECT_TRUE(std::filesystem::exists(dir.File("empty.bin")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("empty.bin")), 0u);
    // The data has a zero byte in third place, so the comparison fails if the content is handled
    // as a C string.
    EXPECT_EQ(TempDir::ReadFile(dir.File("image.jpg")), package.Files[2].Data);
}

TEST(Extract, ReplacesAnExistingFile) {
    TempDir dir;
    // The comparison below is exact, so any remainder of this text after the new content would
    // fail it.
    TempDir::WriteFile(dir.File("skin.ini"), "an older and longer skin file");
    Extraction result;
    Extract(TestPackage(), dir.Path(), result);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(TempDir::ReadFile(dir.File("skin.ini")), TestPackage().Files[0].Data);
}

TEST(Extract, ReplacesAPlantedSymlinkAndLeavesItsTargetAlone) {
    TempDir dir;
    TempDir elsewhere;
    TempDir::WriteFile(elsewhere.File("victim"), "precious");
    ASSERT_EQ(::symlink(elsewhere.File("victim").c_str(), dir.File("skin.ini").c_str()), 0);
    Extraction result;
    Extract(TestPackage(), dir.Path(), result);
    ASSERT_TRUE(result.ok) << result.error;
    // Writing through the link would have changed this file; the link itself has to be replaced.
    EXPECT_EQ(TempDir::ReadFile(elsewhere.File("victim")), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("skin.ini")));
    EXPECT_EQ(TempDir::ReadFile(dir.File("skin.ini")), TestPackage().Files[0].Data);
}

class UnsafeNameTest : public testing::TestWithParam<std::string> {};

TEST_P(UnsafeNameTest, IsRefusedAndNothingIsWritten) {
    // The target folder sits one level down, so a file that escapes through ".." lands in the
    // parent, where the count below finds it.
    TempDir parent;
    std::string folder = parent.File("temp");
    std::filesystem::create_directory(folder);
    TestPackage package;
    package.Files.push_back({GetParam(), "payload"});
    package.Header.PackedFileCount = 2;
    Extraction result;
    Extract(package, folder, result);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("is not a plain file name"), std::string::npos) << result.error;
    // Only the skin INI that came before was written, and nothing outside the folder.
    std::size_t inFolder = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(parent.Path())) {
        // The walk also visits the temp directory itself, which must not count as a file.
        inFolder += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(inFolder, 1u);
}

// Covers empty and dot names, both kinds of slash, an absolute path and control characters,
// including 0x7f.
INSTANTIATE_TEST_SUITE_P(Package, UnsafeNameTest,
                         testing::Values("", ".", "..", "../escape", "sub/file", "..\\up",
                                         std::string("bell\a"), std::string("line\nbreak"),
                                         std::string("del\x7f"), "/etc/passwd"));

// A second file of one name replaced the first: the window, the terminal run and dump
// took such a package. It is refused at the second file, which is not written.
TEST(Extract, ANameThatAppearsTwiceIsRefused) {
    TempDir dir;
    TestPackage package;
    package.Files.push_back({"a.bin", "first"});
    package.Files.push_back({"a.bin", "second"});
    package.Header.PackedFileCount = 3;
    Extraction result;
    Extract(package, dir.Path(), result);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "Error: the packed file name \"a.bin\" appears twice; the package is damaged, "
              "build it again.");
    // The refusal does not undo earlier work: the first copy stays on disk.
    EXPECT_EQ(TempDir::ReadFile(dir.File("a.bin")), "first");
}

TEST(Extract, AFailedWriteReportsTheSystemText) {
    Extraction result;
    // The missing folder is not created by extraction, so opening the first file fails and the
    // system's message is passed on after the prefix.
    Extract(TestPackage(), "/nonexistent-verlo-folder", result);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Error: No such file or directory");
}

}  // namespace
