// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/AboutDialog.h"
#include "platform/host/headless/HeadlessHost.h"

namespace {

// OK closes the box, and so does Escape (the cancel command); either way once.
class AboutDialogTest : public testing::TestWithParam<int> {};

// The command is scripted as the host's reply before DoModal, which must return that same value.
// The owner gets a real window first, so that its handle can be compared below.
TEST_P(AboutDialogTest, IsAskedOnceAndClosesWithTheCommand) {
    host::HeadlessHost desktop;
    core::Window owner;
    ASSERT_TRUE(owner.CreateTopLevel(desktop.Ui(), {0, 0, 100, 50}));
    desktop.Script({GetParam(), {}, {}});
    app::AboutDialog about(desktop, &owner);

    EXPECT_EQ(about.DoModal(), GetParam());
    // An assertion, because the next line indexes the list and needs the entry.
    ASSERT_EQ(desktop.Questions().size(), 1u);
    const host::Question& question = desktop.Questions()[0];
    EXPECT_EQ(question.kind, host::Question::Kind::Dialog);
    EXPECT_EQ(question.caption, "About Verlo");
    EXPECT_EQ(question.owner, owner.Handle());
}

INSTANTIATE_TEST_SUITE_P(App, AboutDialogTest, testing::Values(host::IDOK, host::IDCANCEL));

}  // namespace
