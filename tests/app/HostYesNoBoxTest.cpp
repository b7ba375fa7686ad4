// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>

#include "app/HostYesNoBox.h"
#include "platform/host/headless/HeadlessHost.h"
#include "support/TempDir.h"
#include "transfer/DownloadItem.h"

namespace {

// The overwrite question of a fresh download goes to the desktop as a Yes/No box.
class OverwriteQuestionTest : public testing::TestWithParam<int> {};

// The box is owned by the window that runs the download: without an owner it appeared at
// the screen's corner.
TEST_P(OverwriteQuestionTest, IsAskedOverTheWindowAndOnlyYesDeletes) {
    TempDir folder;
    TempDir::WriteFile(folder.File("a.bin"), "final");
    TempDir::WriteFile(folder.File("tmp_a.bin"), "part");
    transfer::DownloadItem item;
    item.Url = "http://h/a.bin";
    item.Folder = folder.Path();
    host::HeadlessHost desktop;
    desktop.Script({GetParam(), {}, {}});
    core::Window window;
    ASSERT_TRUE(window.CreateTopLevel(desktop.Ui(), gfx::Rect{0, 0, 100, 100}));
    app::HostYesNoBox box(desktop, &window);

    bool yes = GetParam() == host::IDYES;
    EXPECT_EQ(item.PrepareFresh(true, &box), yes);
    ASSERT_EQ(desktop.Questions().size(), 1u);
    const host::Question& question = desktop.Questions()[0];
    EXPECT_EQ(question.caption, "Warning");
    EXPECT_EQ(question.text,
              "File " + folder.File("a.bin") + " already exists. Do you wish to overwrite?");
    EXPECT_EQ(question.buttons, host::MessageBoxButtons::YesNo);
    EXPECT_EQ(question.icon, host::MessageBoxIcon::Error);
    EXPECT_EQ(question.owner, window.Handle());
    EXPECT_EQ(std::filesystem::exists(folder.File("a.bin")), !yes);
    EXPECT_EQ(std::filesystem::exists(folder.File("tmp_a.bin")), !yes);
    EXPECT_EQ(item.Completed(), !yes);
}

INSTANTIATE_TEST_SUITE_P(App, OverwriteQuestionTest, testing::Values(host::IDYES, host::IDNO));

}  // namespace
