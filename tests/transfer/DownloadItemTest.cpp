// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/sys/Paths.h"
#include "support/DownloadItemTestAccess.h"
#include "transfer/DownloadItem.h"

namespace {

struct NameCase {
    const char* url;
    const char* fileName;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// NameCase. Without it a failing case would be shown as the raw bytes of the struct instead of its
// URL.
void PrintTo(const NameCase& value, std::ostream* out) {
    *out << value.url;
}

class FileNameFromUrlTest : public testing::TestWithParam<NameCase> {};

TEST_P(FileNameFromUrlTest, TakesTheTextAfterTheLastSlash) {
    EXPECT_EQ(transfer::DownloadItem::FileNameFromUrl(GetParam().url), GetParam().fileName);
}

// The name is taken as it stands: a query stays part of it and "%20" is not decoded. A URL that
// ends in a slash gives an empty name, and text without a slash is the name as a whole.
INSTANTIATE_TEST_SUITE_P(DownloadItem, FileNameFromUrlTest,
                         testing::Values(NameCase{"http://host/dir/setup.bin", "setup.bin"},
                                         NameCase{"http://host/get.php?id=3", "get.php?id=3"},
                                         NameCase{"http://host/dir/", ""},
                                         NameCase{"plainname", "plainname"},
                                         NameCase{"ftp://h/a%20b.zip", "a%20b.zip"}));

TEST(DownloadItem, DisplayNameFollowsShowFileNameOnly) {
    transfer::DownloadItem item;
    item.Url = "http://host/a/b.zip";
    EXPECT_EQ(item.DisplayName(), "http://host/a/b.zip");
    // The flag is changed after the first call, so the display name has to be worked out anew when
    // asked for.
    item.ShowFileNameOnly = true;
    EXPECT_EQ(item.DisplayName(), "b.zip");
}

TEST(DownloadItem, BuildPathsJoinsFolderAndNames) {
    transfer::DownloadItem item;
    item.Url = "http://host/dir/setup.bin";
    item.Folder = "/home/u/Apps";
    // Must come after Url and Folder are set, because the paths are made from them here. The
    // folder has no slash at its end, so one is put in. The temporary file lies in the same
    // folder, with "tmp_" before the name.
    item.BuildPaths();
    EXPECT_EQ(item.FileName(), "setup.bin");
    EXPECT_EQ(item.FinalPath(), "/home/u/Apps/setup.bin");
    EXPECT_EQ(item.TempPath(), "/home/u/Apps/tmp_setup.bin");
}

TEST(DownloadItem, EmptyFolderBecomesTheProgramFolder) {
    transfer::DownloadItem item;
    item.Url = "http://host/x.bin";
    item.BuildPaths();
    // BuildPaths writes the default back into Folder itself, so the item afterwards names the
    // folder in use.
    EXPECT_EQ(item.Folder, sys::ProgramFolder());
    EXPECT_EQ(item.FinalPath(), sys::ProgramFolder() + "/x.bin");
}

TEST(DownloadItem, CopyRecordToCopiesTheRecordOnly) {
    transfer::DownloadItem item;
    item.Id = 4;
    item.Index = 2;
    item.Url = "u";
    item.Size = 5;
    item.ShowFileNameOnly = true;
    item.SpareNumber = 6;
    item.Folder = "f";
    item.Protocol = 1;
    item.User = "us";
    item.Password = "pw";
    item.TransferType = "A";
    item.Threaded = false;
    item.AfterDownload = 2;
    item.Comment = "c";
    // Set to true so that the false in the copy at the end proves that the flag stays behind.
    transfer::DownloadItemTestAccess::SetCompleted(item, true);
    transfer::DownloadItem copy;
    // A field added to the record needs a value above and a check below, or a missing copy goes
    // unnoticed here.
    item.CopyRecordTo(copy);
    EXPECT_EQ(copy.Id, 4);
    EXPECT_EQ(copy.Index, 2);
    EXPECT_EQ(copy.Url, "u");
    EXPECT_EQ(copy.Size, 5);
    EXPECT_TRUE(copy.ShowFileNameOnly);
    EXPECT_EQ(copy.SpareNumber, 6);
    EXPECT_EQ(copy.Folder, "f");
    EXPECT_EQ(copy.Protocol, 1);
    EXPECT_EQ(copy.User, "us");
    EXPECT_EQ(copy.Password, "pw");
    EXPECT_EQ(copy.TransferType, "A");
    EXPECT_FALSE(copy.Threaded);
    EXPECT_EQ(copy.AfterDownload, 2);
    EXPECT_EQ(copy.Comment, "c");
    EXPECT_FALSE(copy.Completed());
}

}  // namespace
