// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <stdlib.h>

#include "package/Package.h"
#include "platform/sys/Paths.h"
#include "platform/sys/SpecialFolders.h"
#include "support/TempDir.h"

namespace {

// One row of the table: kind and folder go into the package, and expected is a function because
// the answer depends on the test's temporary directory, the user and the machine.
struct DestinationCase {
    const char* name;
    std::uint32_t kind;
    const char* folder;
    std::function<std::string(const TempDir& tmp)> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// struct's raw bytes.
void PrintTo(const DestinationCase& value, std::ostream* out) {
    *out << value.name;
}

class DefaultDestinationTest : public testing::TestWithParam<DestinationCase> {};

TEST_P(DefaultDestinationTest, ChoosesTheFolderAndGivesItToEveryItem) {
    TempDir tmp;
    ::setenv("TMPDIR", tmp.Path().c_str(), 1);
    package::Package package;
    package.DestinationKind = GetParam().kind;
    package.DestinationFolder = GetParam().folder;
    package.Items.push_back(std::make_unique<transfer::DownloadItem>());
    package.Items.push_back(std::make_unique<transfer::DownloadItem>());
    // Worked out while TMPDIR still points at this test's directory, as it does for the call
    // below.
    std::string expected = GetParam().expected(tmp);
    EXPECT_EQ(package.DefaultDestination(), expected);
    // The choice is also written back to the package and copied to its items, not just returned.
    EXPECT_EQ(package.DestinationFolder, expected);
    for (const auto& item : package.Items) {
        EXPECT_EQ(item->Folder, expected);
    }
    ::unsetenv("TMPDIR");
}

// For user id 1000 this is the temporary directory followed by /verlo-1000.
std::string PrivateTemp(const TempDir& tmp) {
    return tmp.Path() + "/verlo-" + std::to_string(::getuid());
}

// A machine may have no desktop folder; the package is then expected to keep the given one.
std::string DesktopOr(const std::string& fallback) {
    std::string desktop;
    return sys::DesktopFolder(desktop) ? desktop : fallback;
}

// Kinds 1 and 2 override the given folder, while 0 and the unlisted value 3 keep it.
INSTANTIATE_TEST_SUITE_P(
    Package, DefaultDestinationTest,
    testing::Values(DestinationCase{"TempFolderWithoutSlash", 2, "/given", PrivateTemp},
                    DestinationCase{"DesktopWinsOverTheGivenFolder", 1, "/given",
                                    [](const TempDir&) { return DesktopOr("/given"); }},
                    DestinationCase{"Kind0UsesTheGivenFolder", 0, "/given",
                                    [](const TempDir&) { return std::string("/given"); }},
                    DestinationCase{"Kind3UsesTheGivenFolder", 3, "/given",
                                    [](const TempDir&) { return std::string("/given"); }},
                    DestinationCase{"EmptyFolderIsTheProgramFolder", 0, "",
                                    [](const TempDir&) { return sys::ProgramFolder(); }}),
    [](const testing::TestParamInfo<DestinationCase>& info) { return info.param.name; });

}  // namespace
