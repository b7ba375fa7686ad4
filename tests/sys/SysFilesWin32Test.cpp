// SPDX-License-Identifier: MIT
// The sys files' rules where Windows has its own means: the user's temporary and local
// application data folders, links, devices and pipes, backslashes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <vector>

#include "platform/sys/AppendFile.h"
#include "platform/sys/DefaultApplication.h"
#include "platform/sys/FileSource.h"
#include "platform/sys/LocalFiles.h"
#include "platform/sys/OwnFolder.h"
#include "platform/sys/Paths.h"
#include "platform/sys/PrivateTempFolder.h"
#include "platform/sys/SpecialFolders.h"
#include "platform/sys/Utf16Win32.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

// Makes a symbolic link; false where the system makes none (Wine 8 answers success and
// makes nothing, so the link is looked for).
bool MakeLink(const std::string& link, const std::string& target, DWORD flags) {
    return ::CreateSymbolicLinkW(sys::ToUtf16(link).c_str(), sys::ToUtf16(target).c_str(), flags) &&
           sys::PathExists(link);
}

// GetTempPathW takes TMP first; its folder here has letters beyond ASCII.
class PrivateTempFolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(::CreateDirectoryW(sys::ToUtf16(base).c_str(), nullptr)); }

    TempDir tmp;
    std::string base = tmp.Path() + "\\t\xc3\xa9mp";
    ScopedEnvironment tmpVariable{"TMP", base.c_str()};
};

TEST_F(PrivateTempFolderTest, IsMadeInTheUsersTemporaryFolder) {
    std::string folder;
    std::string error;
    ASSERT_TRUE(sys::PrivateTempFolder(folder, error)) << error;
    EXPECT_EQ(folder, base + "\\verlo\\");
    ASSERT_TRUE(sys::PrivateTempFolder(folder, error)) << "a second call finds it again";
    std::string locks;
    ASSERT_TRUE(sys::PrivateLockFolder(locks, error)) << error;
    EXPECT_EQ(locks, base + "\\verlo-lock\\");
}

TEST_F(PrivateTempFolderTest, RefusesAFileUnderItsName) {
    TempDir::WriteFile(base + "\\verlo", "planted");
    std::string folder;
    std::string error;
    EXPECT_FALSE(sys::PrivateTempFolder(folder, error));
    EXPECT_NE(error.find("is not a folder of its own"), std::string::npos) << error;
}

TEST_F(PrivateTempFolderTest, RefusesALink) {
    TempDir target;
    if (!MakeLink(base + "\\verlo", target.Path(), SYMBOLIC_LINK_FLAG_DIRECTORY)) {
        GTEST_SKIP() << "this system lets the user make no symbolic links";
    }
    std::string folder;
    std::string error;
    EXPECT_FALSE(sys::PrivateTempFolder(folder, error));
    EXPECT_NE(error.find("is not a folder of its own"), std::string::npos) << error;
}

TEST(StateFolder, IsVerloInTheLocalApplicationData) {
    TempDir dir;
    const std::string localAppData = dir.File("\xc3\x84pps\\deep");
    ScopedEnvironment variable("LOCALAPPDATA", localAppData.c_str());
    std::string folder;
    std::string error;
    ASSERT_TRUE(sys::StateFolder(folder, error)) << error;
    EXPECT_EQ(folder, localAppData + "\\Verlo\\");
    EXPECT_TRUE(sys::PathExists(folder));
}

TEST(StateFolder, ARelativeVariableIsIgnored) {
    ScopedEnvironment variable("LOCALAPPDATA", "relative");
    std::string folder;
    std::string error;
    ASSERT_TRUE(sys::StateFolder(folder, error)) << error;
    EXPECT_TRUE(folder.ends_with("\\Verlo\\")) << folder;
    EXPECT_NE(folder.rfind("relative", 0), 0u) << folder;
}

// A pipe or a device under a file's name neither blocks the caller nor takes its bytes.
TEST(RegularFiles, PipesAndDevicesAreRefused) {
    // One waiting end of the pipe for each of the four opens.
    std::vector<HANDLE> pipe;
    for (int i = 0; i < 4; ++i) {
        pipe.push_back(::CreateNamedPipeW(L"\\\\.\\pipe\\verlo-sys-test", PIPE_ACCESS_DUPLEX,
                                          PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 0, 0, 0,
                                          nullptr));
        ASSERT_NE(pipe.back(), INVALID_HANDLE_VALUE);
    }
    for (const char* name : {"NUL", "\\\\.\\pipe\\verlo-sys-test"}) {
        sys::FileSource source;
        EXPECT_FALSE(source.Open(name)) << name;
        sys::AppendFile append;
        EXPECT_FALSE(append.Open(name)) << name;
        EXPECT_EQ(errno, EINVAL) << name;
    }
    for (HANDLE end : pipe) {
        ::CloseHandle(end);
    }
}

// A second name of the file is not appended to: the download starts a file of its own.
TEST(AppendFile, AFileWithAnotherNameIsStartedAnew) {
    TempDir dir;
    TempDir::WriteFile(dir.File("elsewhere"), "keep");
    ASSERT_TRUE(::CreateHardLinkW(sys::ToUtf16(dir.File("tmp_a")).c_str(),
                                  sys::ToUtf16(dir.File("elsewhere")).c_str(), nullptr));
    {
        sys::AppendFile file;
        ASSERT_TRUE(file.Open(dir.File("tmp_a")));
        EXPECT_EQ(file.Length(), 0);
        EXPECT_EQ(file.Write("new", 3), 3u);
    }
    EXPECT_EQ(TempDir::ReadFile(dir.File("elsewhere")), "keep");
    EXPECT_EQ(TempDir::ReadFile(dir.File("tmp_a")), "new");
}

TEST(AppendFile, RefusesALink) {
    TempDir dir;
    TempDir::WriteFile(dir.File("target"), "keep");
    if (!MakeLink(dir.File("tmp_a"), dir.File("target"), 0)) {
        GTEST_SKIP() << "this system lets the user make no symbolic links";
    }
    sys::AppendFile file;
    EXPECT_FALSE(file.Open(dir.File("tmp_a")));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_EQ(TempDir::ReadFile(dir.File("target")), "keep");
}

TEST(Paths, BackslashesAndSlashesSeparateFolders) {
    EXPECT_EQ(sys::FolderOf("C:\\Users\\me/setup.exe"), "C:\\Users\\me");
    EXPECT_EQ(sys::FileNameOf("C:\\Users\\me\\setup.exe"), "setup.exe");
    EXPECT_EQ(sys::StemOf("C:\\dir.d\\setup"), "setup");
}

TEST(SpecialFolders, TheDesktopIsAnAbsoluteFolder) {
    std::string desktop;
    ASSERT_TRUE(sys::DesktopFolder(desktop));
    EXPECT_EQ(desktop.substr(1, 2), ":\\") << desktop;
}

// Opening a file that is not there starts nothing and says so.
TEST(DefaultApplication, AMissingFileIsNotOpened) {
    TempDir dir;
    EXPECT_FALSE(sys::OpenWithDefaultApplication(dir.File("missing \xc3\xa9.txt"), dir.Path()));
}

}  // namespace
