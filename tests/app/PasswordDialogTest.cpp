// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "app/PasswordDialog.h"
#include "platform/host/headless/HeadlessHost.h"
#include "res/Resources.h"

namespace {

// One attempt at the dialog: the scripted host puts typed into the field and presses command, and
// DoModal must then return result. The name becomes the suffix of the generated test's name, so it
// must be unique and hold no spaces or punctuation.
struct PasswordCase {
    const char* name;
    int command;  // the button pressed
    std::string typed;
    int result;
};

class PasswordDialogTest : public testing::TestWithParam<PasswordCase> {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without its owner
    // window.
    void SetUp() override { ASSERT_TRUE(owner.CreateTopLevel(desktop.Ui(), {0, 0, 100, 50})); }

    // Declared before owner, so it is destroyed after the window created on its Ui().
    host::HeadlessHost desktop;
    core::Window owner;
};

// One attempt: only OK with exactly the stored text is accepted.
TEST_P(PasswordDialogTest, AcceptsOnlyTheExactPasswordWithOk) {
    const PasswordCase& t = GetParam();
    // The answer must be queued before DoModal, as nobody is there to press a button.
    desktop.Script({t.command, {}, {{res::kPasswordEdit, t.typed}}});
    app::PasswordDialog dialog(desktop, &owner, "Secret");

    EXPECT_EQ(dialog.DoModal(), t.result);
    ASSERT_EQ(desktop.Questions().size(), 1u) << "a refused password is not asked again";
    const host::Question& question = desktop.Questions()[0];
    EXPECT_EQ(question.kind, host::Question::Kind::Dialog);
    EXPECT_EQ(question.caption, "Enter Package Password");
    EXPECT_EQ(question.owner, owner.Handle());
    // This is the content at opening, not the scripted answer: in the "Right" case typed is
    // "Secret", yet "" is expected.
    EXPECT_EQ(question.fields.at(res::kPasswordEdit), "") << "the field starts empty";
}

// A refused password gives IDCANCEL just as the Cancel button does, so callers cannot tell the two
// apart by the result.
INSTANTIATE_TEST_SUITE_P(
    App, PasswordDialogTest,
    testing::Values(PasswordCase{"Right", host::IDOK, "Secret", host::IDOK},
                    PasswordCase{"OtherCase", host::IDOK, "secret", host::IDCANCEL},
                    PasswordCase{"TrailingSpace", host::IDOK, "Secret ", host::IDCANCEL},
                    PasswordCase{"LeadingSpace", host::IDOK, " Secret", host::IDCANCEL},
                    PasswordCase{"Empty", host::IDOK, "", host::IDCANCEL},
                    PasswordCase{"Prefix", host::IDOK, "Secre", host::IDCANCEL},
                    PasswordCase{"CancelWithRightText", host::IDCANCEL, "Secret", host::IDCANCEL}),
    [](const testing::TestParamInfo<PasswordCase>& info) { return info.param.name; });

TEST(PasswordDialog, KeepsTheExpectedPasswordAndOpensWithoutOwner) {
    host::HeadlessHost desktop;
    desktop.Script({host::IDOK, {}, {{res::kPasswordEdit, "p w"}}});
    app::PasswordDialog dialog(desktop, nullptr, "p w");
    EXPECT_EQ(dialog.ExpectedPassword, "p w");
    EXPECT_EQ(dialog.DoModal(), host::IDOK);
    ASSERT_EQ(desktop.Questions().size(), 1u);
    // A null owner is recorded as handle 0.
    EXPECT_EQ(desktop.Questions()[0].owner, 0u);
}

}  // namespace
