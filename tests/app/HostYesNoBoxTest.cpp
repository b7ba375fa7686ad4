#include <gtest/gtest.h>

#include <filesystem>

#include "app/HostYesNoBox.h"
#include "platform/host/headless/HeadlessHost.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"

namespace {

// The overwrite question of a fresh download goes to the desktop as a Yes/No box.
class OverwriteQuestionTest : public testing::TestWithParam<int> {};

TEST_P(OverwriteQuestionTest, IsAskedWithoutOwnerAndOnlyYesDeletes) {
    TempDir folder;
    TempDir::WriteFile(folder.File("a.bin"), "final");
    TempDir::WriteFile(folder.File("tmp_a.bin"), "part");
    transfer::DownloadItem item;
    item.Url = "http://h/a.bin";
    item.Folder = folder.Path();
    host::HeadlessHost desktop;
    desktop.Script({GetParam(), {}, {}});
    app::HostYesNoBox box(desktop);

    bool yes = GetParam() == host::IDYES;
    EXPECT_EQ(item.PrepareFresh(true, &box), yes);
    ASSERT_EQ(desktop.Questions().size(), 1u);
    const host::Question& question = desktop.Questions()[0];
    EXPECT_EQ(question.caption, "Warning");
    EXPECT_EQ(question.text,
              "File " + folder.File("a.bin") + " already exists. Do you wish to overwrite?");
    EXPECT_EQ(question.buttons, host::MessageBoxButtons::YesNo);
    EXPECT_EQ(question.icon, host::MessageBoxIcon::Error);
    EXPECT_EQ(question.owner, 0u);
    EXPECT_EQ(std::filesystem::exists(folder.File("a.bin")), !yes);
    EXPECT_EQ(std::filesystem::exists(folder.File("tmp_a.bin")), !yes);
    EXPECT_EQ(item.Completed(), !yes);
}

INSTANTIATE_TEST_SUITE_P(App, OverwriteQuestionTest, testing::Values(host::IDYES, host::IDNO));

}  // namespace
