#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/PackageStartup.h"
#include "support/TempDir.h"
#include "support/TestPackages.h"

namespace {

// Runs the startup on a bare package file named "setup" (the package starts at offset
// 0, as in a stub whose slot was never patched) with TMPDIR pointing at a test folder.
class StartupTest : public testing::Test {
protected:
    void SetUp() override { ::setenv("TMPDIR", tmp.Path().c_str(), 1); }
    void TearDown() override { ::unsetenv("TMPDIR"); }

    std::unique_ptr<app::PackageStartup> Start(const TestPackage& package) {
        TempDir::WriteFile(files.File("setup"), package.Bytes());
        auto startup = std::make_unique<app::PackageStartup>(
            files.File("setup"), [this](const std::string& text) { shown.push_back(text); });
        EXPECT_TRUE(startup->OpenPackage());
        return startup;
    }

    TempDir tmp;
    TempDir files;
    std::vector<std::string> shown;
};

TEST_F(StartupTest, ExtractsIntoThePrivateTempFolder) {
    auto startup = Start(TestPackage());
    std::string folder = tmp.File("verlo-" + std::to_string(::getuid())) + "/";
    EXPECT_EQ(startup->TempFolder, folder);
    EXPECT_EQ(TempDir::ReadFile(folder + "skin.ini"), TestPackage().Files[0].Data);
    EXPECT_EQ(startup->MarkerPath(), folder + "setup.txt");
    EXPECT_TRUE(shown.empty());
}

TEST_F(StartupTest, MarkerRoundTrip) {
    TestPackage package;
    package.Header.Revision = "1";
    EXPECT_FALSE(Start(package)->MarkerMatches()) << "first start: no marker yet";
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
    EXPECT_FALSE(Start(package)->MarkerMatches());
    package.Header.Revision = "";
    EXPECT_TRUE(Start(package)->MarkerMatches()) << "only spaces trims to empty";
    package.Header.Revision = " 7\t";
    EXPECT_FALSE(Start(package)->MarkerMatches());
    package.Header.Revision = "7";
    EXPECT_TRUE(Start(package)->MarkerMatches());
    package.Header.Revision = "7a";
    EXPECT_FALSE(Start(package)->MarkerMatches()) << "compared exactly";
}

TEST_F(StartupTest, APlantedMarkerSymlinkIsReplacedNotFollowed) {
    auto startup = Start(TestPackage());
    TempDir elsewhere;
    TempDir::WriteFile(elsewhere.File("victim"), "precious");
    ASSERT_EQ(::symlink(elsewhere.File("victim").c_str(), startup->MarkerPath().c_str()), 0);
    EXPECT_FALSE(startup->MarkerMatches());
    EXPECT_EQ(TempDir::ReadFile(elsewhere.File("victim")), "precious");
    EXPECT_EQ(TempDir::ReadFile(startup->MarkerPath()), std::string("\1\0\0\0"
                                                                    "1",
                                                                    5));
}

TEST_F(StartupTest, AMarkerThatCannotBeWrittenIsShownAndStartupGoesOn) {
    auto startup = Start(TestPackage());
    std::string marker = startup->MarkerPath();
    ASSERT_EQ(::mkdir(marker.c_str(), 0700), 0);  // a folder stands in the marker's place
    EXPECT_FALSE(startup->MarkerMatches());
    ASSERT_EQ(shown.size(), 1u);
    std::string expectedStart = "Error: 21 \r Error creating " + marker + "-  \r ";
    EXPECT_EQ(shown[0].substr(0, expectedStart.size()), expectedStart);
}

}  // namespace
