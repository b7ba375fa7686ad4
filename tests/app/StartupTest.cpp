// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/PackageStartup.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

// Runs the startup on a bare package file (the package starts at offset 0, as in a stub
// whose slot was never patched, named "setup" unless a test says otherwise) with TMPDIR
// and XDG_STATE_HOME pointing at test folders.
class StartupTest : public testing::Test {
protected:
    std::unique_ptr<app::PackageStartup> Start(const TestPackage& package,
                                               const std::string& name = "setup") {
        TempDir::WriteFile(files.File(name), package.Bytes());
        auto startup = std::make_unique<app::PackageStartup>(
            files.File(name), [this](const std::string& text) { shown.push_back(text); });
        EXPECT_TRUE(startup->OpenPackage());
        return startup;
    }

    std::string PrivateFolder() const { return tmp.File("verlo-" + std::to_string(::getuid())); }

    TempDir tmp;
    TempDir state;
    TempDir files;
    ScopedEnvironment tmpdir{"TMPDIR", tmp.Path().c_str()};
    ScopedEnvironment stateHome{"XDG_STATE_HOME", state.Path().c_str()};
    std::vector<std::string> shown;
};

// The marker used to sit beside the packed files, named after the stub: a reboot that
// emptied the temporary folder, or another stub of the same name, then made a start
// throw away finished and partial downloads. It now lives in the state folder under a
// name made of the package's title and destination.
TEST_F(StartupTest, ExtractsIntoThePrivateTempFolderAndKeepsTheMarkerInTheStateFolder) {
    auto startup = Start(TestPackage());
    EXPECT_EQ(startup->TempFolder, PrivateFolder() + "/");
    EXPECT_EQ(TempDir::ReadFile(PrivateFolder() + "/skin.ini"), TestPackage().Files[0].Data);
    EXPECT_EQ(startup->MarkerPath().rfind(state.File("verlo/revision-"), 0), 0u)
        << startup->MarkerPath();
    EXPECT_TRUE(shown.empty());
}

// The window and the terminal run both start here: a package with two packed files of one
// name is refused with the reader's message.
TEST_F(StartupTest, APackedNameThatAppearsTwiceEndsTheStart) {
    TestPackage package;
    package.Files.push_back({"a.bin", "first"});
    package.Files.push_back({"a.bin", "second"});
    package.Header.PackedFileCount = 3;
    TempDir::WriteFile(files.File("setup"), package.Bytes());
    app::PackageStartup startup(files.File("setup"),
                                [this](const std::string& text) { shown.push_back(text); });
    EXPECT_FALSE(startup.OpenPackage());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("\"a.bin\" appears twice"), std::string::npos) << shown[0];
    EXPECT_EQ(shown[1], "Error opening " + files.File("setup") + " to extract package.");
}

TEST_F(StartupTest, TheMarkerSurvivesTheTemporaryFolderAndARenamedStub) {
    TestPackage package;
    package.Header.Revision = "1";
    EXPECT_TRUE(Start(package)->MarkerMatches());
    std::filesystem::remove_all(PrivateFolder());
    package.Header.Revision = "2";
    EXPECT_FALSE(Start(package, "setup-renamed")->MarkerMatches()) << "the marker of 1 stayed";
}

TEST_F(StartupTest, PackagesWithAnotherTitleOrDestinationKeepMarkersOfTheirOwn) {
    TestPackage package;
    TestPackage otherTitle;
    otherTitle.Header.Title = "Another product";
    TestPackage otherFolder;
    otherFolder.Header.DestinationFolder = "/elsewhere";
    std::string marker = Start(package)->MarkerPath();
    EXPECT_EQ(Start(package, "other-name")->MarkerPath(), marker);
    EXPECT_NE(Start(otherTitle)->MarkerPath(), marker);
    EXPECT_NE(Start(otherFolder)->MarkerPath(), marker);
}

TEST_F(StartupTest, WithoutAHomeTheMarkerStaysInTheTemporaryFolder) {
    ScopedEnvironment noState("XDG_STATE_HOME", nullptr);
    ScopedEnvironment noHome("HOME", nullptr);
    auto startup = Start(TestPackage());
    EXPECT_EQ(startup->MarkerPath().rfind(PrivateFolder() + "/revision-", 0), 0u)
        << startup->MarkerPath();
    EXPECT_TRUE(shown.empty());
}

// A missing marker (a first start, a cleaned state folder, another destination) says
// nothing of the revision the files on disk came from: it used to count as a changed
// revision, so the restart pass deleted finished downloads and emptied partial ones,
// which a server that no longer has the file cannot give back. It is written and the
// files are kept.
TEST_F(StartupTest, MarkerRoundTrip) {
    TestPackage package;
    package.Header.Revision = "1";
    auto first = Start(package);
    ASSERT_FALSE(std::filesystem::exists(first->MarkerPath()));
    EXPECT_TRUE(first->MarkerMatches()) << "first start: no marker yet, the files are kept";
    EXPECT_TRUE(std::filesystem::exists(first->MarkerPath())) << "and the marker written";
    EXPECT_TRUE(Start(package)->MarkerMatches());
    package.Header.Revision = "2";
    EXPECT_FALSE(Start(package)->MarkerMatches()) << "a new revision";
    EXPECT_TRUE(Start(package)->MarkerMatches()) << "the marker was rewritten";
    std::string marker = TempDir::ReadFile(Start(package)->MarkerPath());
    EXPECT_EQ(marker, std::string("\1\0\0\0"
                                  "2",
                                  5));
}

TEST_F(StartupTest, RevisionsAreComparedTrimmed) {
    TestPackage package;
    package.Header.Revision = "   ";
    EXPECT_TRUE(Start(package)->MarkerMatches()) << "no marker yet";
    package.Header.Revision = "";
    EXPECT_TRUE(Start(package)->MarkerMatches()) << "only spaces trims to empty";
    package.Header.Revision = " 7\t";
    EXPECT_FALSE(Start(package)->MarkerMatches());
    package.Header.Revision = "7";
    EXPECT_TRUE(Start(package)->MarkerMatches());
    package.Header.Revision = "7a";
    EXPECT_FALSE(Start(package)->MarkerMatches()) << "compared exactly";
}

// A marker that cannot be read names no revision either: the files stay.
TEST_F(StartupTest, APlantedMarkerSymlinkIsReplacedNotFollowed) {
    auto startup = Start(TestPackage());
    TempDir elsewhere;
    TempDir::WriteFile(elsewhere.File("victim"), "precious");
    ASSERT_EQ(::symlink(elsewhere.File("victim").c_str(), startup->MarkerPath().c_str()), 0);
    EXPECT_TRUE(startup->MarkerMatches());
    EXPECT_EQ(TempDir::ReadFile(elsewhere.File("victim")), "precious");
    EXPECT_EQ(TempDir::ReadFile(startup->MarkerPath()), std::string("\1\0\0\0"
                                                                    "1",
                                                                    5));
}

TEST_F(StartupTest, AMarkerThatCannotBeWrittenIsShownAndStartupGoesOn) {
    auto startup = Start(TestPackage());
    std::string marker = startup->MarkerPath();
    ASSERT_EQ(::mkdir(marker.c_str(), 0700), 0);  // a folder stands in the marker's place
    EXPECT_TRUE(startup->MarkerMatches()) << "no revision known: the files stay";
    ASSERT_EQ(shown.size(), 1u);
    std::string expectedStart = "Error: 21 \r Error creating " + marker + "-  \r ";
    EXPECT_EQ(shown[0].substr(0, expectedStart.size()), expectedStart);
}

}  // namespace
