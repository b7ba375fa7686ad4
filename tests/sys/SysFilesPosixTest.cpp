// SPDX-License-Identifier: MIT
// The sys files' rules where POSIX has its own means: modes, owners, symlinks, XDG folders.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/sys/OwnFolder.h"
#include "platform/sys/PrivateTempFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

namespace {

// Checks the folders made for one user against the real file system. The PrivateTempFolderTest
// cases point TMPDIR at an empty folder, put something in the expected place where the case needs
// it, and look at what the call accepts, refuses or changes. The StateFolderTest cases run one
// body over a table of environment settings and compare the chosen folder and its mode.
class PrivateTempFolderTest : public testing::Test {
protected:
    void SetUp() override { ::setenv("TMPDIR", tmp.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }
    // Has no final '/', as a symlink or folder is made under this name; the calls under test
    // return it with one. User 1000 gets "verlo-1000".
    std::string Expected() const { return tmp.File("verlo-" + std::to_string(::getuid())); }

    TempDir tmp;
};

TEST_F(PrivateTempFolderTest, IsCreatedForTheUserAlone) {
    std::string folder;
    std::string error;
    ASSERT_TRUE(sys::PrivateTempFolder(folder, error)) << error;
    EXPECT_EQ(folder, Expected() + "/");
    struct stat info {};
    ASSERT_EQ(::stat(Expected().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_TRUE(sys::PrivateTempFolder(folder, error)) << "a second call finds it again";
}

TEST_F(PrivateTempFolderTest, RefusesASymlink) {
    // TMPDIR already points into `tmp`, so this folder is made there too. It is an ordinary folder
    // of the same user, which leaves the link itself as the reason to refuse.
    TempDir target;
    ASSERT_EQ(::symlink(target.Path().c_str(), Expected().c_str()), 0);
    std::string folder;
    std::string error;
    EXPECT_FALSE(sys::PrivateTempFolder(folder, error));
    EXPECT_NE(error.find("is not a folder of its own"), std::string::npos) << error;
}

TEST_F(PrivateTempFolderTest, RefusesAFolderOfAnotherUser) {
    if (::getuid() != 0) {
        GTEST_SKIP() << "only root can give a folder to another user";
    }
    // The mode is already the private one, so that only the owner can be what is refused.
    ASSERT_EQ(::mkdir(Expected().c_str(), 0700), 0);
    ASSERT_EQ(::chown(Expected().c_str(), 65534, 65534), 0);
    std::string folder;
    std::string error;
    EXPECT_FALSE(sys::PrivateTempFolder(folder, error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
}

// Another user could replace the packed files in a folder open to everyone.
TEST_F(PrivateTempFolderTest, AnOpenFolderOfTheUsersOwnIsMadePrivate) {
    ASSERT_EQ(::mkdir(Expected().c_str(), 0700), 0);
    // mkdir's mode is cut by the umask, 0777 to 0755 under 022 for example; chmod sets it in full.
    ASSERT_EQ(::chmod(Expected().c_str(), 0777), 0);
    std::string folder;
    std::string error;
    ASSERT_TRUE(sys::PrivateTempFolder(folder, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(Expected().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrivateTempFolderTest, TheLockFolderIsNotThePackedFilesFolder) {
    std::string packed;
    std::string locks;
    std::string error;
    ASSERT_TRUE(sys::PrivateTempFolder(packed, error)) << error;
    ASSERT_TRUE(sys::PrivateLockFolder(locks, error)) << error;
    EXPECT_EQ(locks, Expected() + "-lock/");
    EXPECT_NE(packed, locks);
}

struct StateFolderCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest allows there.
    const char* name;
    const char* stateHome;  // relative to the test folder; nullptr: unset
    bool home;
    const char* expected;  // relative to the test folder; nullptr: no state folder
};

class StateFolderTest : public testing::TestWithParam<StateFolderCase> {};

TEST_P(StateFolderTest, FollowsTheUsersStateHome) {
    TempDir dir;
    const StateFolderCase& test = GetParam();
    // A value starting with '/' is moved under the test folder, while a relative one is passed on
    // unchanged: "/state/deep" becomes a path inside `dir`, "state" stays "state".
    std::string stateHome = test.stateHome == nullptr  ? ""
                            : test.stateHome[0] == '/' ? dir.Path() + test.stateHome
                                                       : test.stateHome;
    // Tests the table's pointer and not `stateHome`, which is empty for an unset variable: null
    // removes the variable instead of setting it to nothing.
    ScopedEnvironment state("XDG_STATE_HOME", test.stateHome ? stateHome.c_str() : nullptr);
    ScopedEnvironment home("HOME", test.home ? dir.File("home").c_str() : nullptr);
    std::string folder;
    std::string error;
    bool found = sys::StateFolder(folder, error);
    if (test.expected == nullptr) {
        EXPECT_FALSE(found);
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(folder, dir.Path() + test.expected);
    struct stat info {};
    // The test makes none of these folders itself, so the call must have created the missing
    // parents as well, such as .local and state under home.
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A relative XDG_STATE_HOME is expected to give the same folder as an unset one, the one under
// HOME. With neither variable set there is nothing to fall back on, and the call must fail with a
// message.
INSTANTIATE_TEST_SUITE_P(
    Folders, StateFolderTest,
    testing::Values(StateFolderCase{"StateHome", "/state/deep", true, "/state/deep/verlo/"},
                    StateFolderCase{"Home", nullptr, true, "/home/.local/state/verlo/"},
                    StateFolderCase{"RelativeStateHome", "state", true,
                                    "/home/.local/state/verlo/"},
                    StateFolderCase{"Nothing", nullptr, false, nullptr}),
    [](const testing::TestParamInfo<StateFolderCase>& info) { return info.param.name; });

}  // namespace
