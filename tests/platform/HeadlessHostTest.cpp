// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/host/headless/HeadlessHost.h"

namespace {

using host::HeadlessHost;
using host::Question;

// Exercises a host that answers its own questions instead of showing them. A test queues answers
// with Script or installs a responder, calls a method such as MessageBox or RunDialog, and then
// reads the recorded Questions. Queued answers are used up in order, and a question without one
// gets a default. Further tests cover what the host keeps for a window, such as its shape, icon
// and tool tips, and the accessible tree it builds. They share the fixture's shown top-level
// window.
class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rectangle is left, top, right, bottom, so the client area is 100 by 50; the back
        // buffer and accessible tree tests rely on that size.
        ASSERT_TRUE(window.CreateTopLevel(host.Ui(), {10, 20, 110, 70}));
        window.Show(true);
        host.SetProgramName("verlo-stub");
    }

    HeadlessHost host;
    core::Window window;
};

TEST_F(HeadlessHostTest, MessageBoxIsRecordedAnsweredAndWrittenToStandardError) {
    // One answer for three boxes: the first takes it, and the other two fall back to their
    // defaults.
    host.Script({host::IDYES, {}, {}});
    testing::internal::CaptureStderr();
    int first = host.MessageBox(&window, "Do you want x\r to open?", "Message",
                                host::MessageBoxButtons::YesNo, host::MessageBoxIcon::Question);
    int second = host.MessageBox(nullptr, "Invalid password!", "Error", host::MessageBoxButtons::Ok,
                                 host::MessageBoxIcon::Error);
    int third = host.MessageBox(nullptr, "Sure?", "Warning", host::MessageBoxButtons::YesNo,
                                host::MessageBoxIcon::Error);
    // The carriage return is written as a space, which with the space after it makes two; the
    // recorded question keeps the original character.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "verlo-stub: Message: Do you want x  to open?\n"
              "verlo-stub: Error: Invalid password!\n"
              "verlo-stub: Warning: Sure?\n");
    EXPECT_EQ(first, host::IDYES);
    EXPECT_EQ(second, host::IDOK) << "default answer of an OK box";
    EXPECT_EQ(third, host::IDNO) << "default answer of a question";
    ASSERT_EQ(host.Questions().size(), 3u);
    const Question& asked = host.Questions()[0];
    EXPECT_EQ(asked.kind, Question::Kind::MessageBox);
    EXPECT_EQ(asked.owner, window.Handle());
    EXPECT_EQ(asked.caption, "Message");
    EXPECT_EQ(asked.text, "Do you want x\r to open?");
    EXPECT_EQ(asked.buttons, host::MessageBoxButtons::YesNo);
    EXPECT_EQ(asked.icon, host::MessageBoxIcon::Question);
    EXPECT_EQ(host.Questions()[1].owner, 0u);
}

// The password dialog's behaviour: OK ends with OK only for the right text.
class PasswordController : public host::DialogController {
public:
    // Clears the template's initial "x", which is how the test can tell that texts are recorded
    // after OnInit.
    void OnInit(host::Dialog& dialog) override { dialog.SetText(1000, ""); }
    // The comparison is exact, so "Secret" ends the dialog with IDCANCEL rather than leaving it
    // open. Other commands go to the base class, which ends the dialog on IDCANCEL and ignores 42.
    void OnCommand(host::Dialog& dialog, int id) override {
        if (id == host::IDOK) {
            dialog.End(dialog.GetText(1000) == "secret" ? host::IDOK : host::IDCANCEL);
            return;
        }
        host::DialogController::OnCommand(dialog, id);
    }
};

// The edit's id, 1000, is the key the controller and the scripted answers use. The label has id -1
// and does not appear among the recorded fields.
host::DialogTemplate PasswordTemplate() {
    return {"Enter Package Password",
            187,
            62,
            {{host::ControlKind::Edit, 1000, {7, 20, 180, 34}, "x", true},
             {host::ControlKind::DefaultPushButton, host::IDOK, {130, 41, 180, 55}, "OK"},
             {host::ControlKind::Static, -1, {7, 7, 180, 15}, "Password:"}}};
}

TEST_F(HeadlessHostTest, DialogTemplateRunsItsControllerWithTheScriptedInput) {
    PasswordController controller;
    // The scripted text is entered after OnInit has cleared the field and before the command
    // arrives, otherwise the controller would compare an empty string.
    host.Script({host::IDOK, {}, {{1000, "secret"}}});
    EXPECT_EQ(host.RunDialog(&window, PasswordTemplate(), controller), host::IDOK);
    host.Script({host::IDOK, {}, {{1000, "Secret"}}});
    EXPECT_EQ(host.RunDialog(&window, PasswordTemplate(), controller), host::IDCANCEL);
    host.Script({42, {}, {}});  // a command the controller ignores: asked again
    host.Script({host::IDCANCEL, {}, {}});
    EXPECT_EQ(host.RunDialog(nullptr, PasswordTemplate(), controller), host::IDCANCEL);
    // One question for each of the first two dialogs and two for the third, since the ignored
    // command used up an answer and led to another question.
    ASSERT_EQ(host.Questions().size(), 4u);
    EXPECT_EQ(host.Questions()[0].caption, "Enter Package Password");
    EXPECT_EQ(host.Questions()[0].fields, (std::map<int, std::string>{{1000, ""}, {1, "OK"}}))
        << "texts after OnInit";
}

TEST_F(HeadlessHostTest, FolderPickerMenuToolTipsAndOpeningFiles) {
    host.Script({host::IDOK, "/home/user/Downloads", {}});
    EXPECT_EQ(host.PickFolder(&window, ""), std::optional<std::string>("/home/user/Downloads"));
    EXPECT_EQ(host.PickFolder(&window, ""), std::nullopt) << "cancelled by default";

    host.Script({16, {}, {}});
    EXPECT_EQ(host.PopupMenu(window, {{"About Verlo", 16}}, {0, 0}), 16);
    EXPECT_EQ(host.Questions().back().items, std::vector<std::string>{"About Verlo"});

    core::Window button;
    ASSERT_TRUE(button.CreateChild(window, {10, 10, 30, 20}));
    // The area is given in the button's client coordinates but looked up in the parent's: a 20 by
    // 10 button at (10, 10) covers x from 10 to 30, so (15, 15) hits and (35, 15) misses.
    host.SetToolTip(button, button.ClientRect(), "Restart", true);
    EXPECT_EQ(host.ToolTipAt(window, {15, 15}), std::optional<std::string>("Restart"));
    EXPECT_EQ(host.ToolTipAt(window, {35, 15}), std::nullopt);
    host.SetToolTip(button, button.ClientRect(), "Restart", false);
    EXPECT_EQ(host.ToolTipAt(window, {15, 15}), std::nullopt) << "inactive";
    // Active again before Destroy, so the missing tip below comes from the window's end and not
    // from the inactive state.
    host.SetToolTip(button, button.ClientRect(), "Restart", true);
    button.Destroy();
    EXPECT_EQ(host.ToolTipAt(window, {15, 15}), std::nullopt) << "gone with its window";

    EXPECT_TRUE(host.OpenFile(&window, "/tmp/d/file.zip", "/tmp/d"));
    EXPECT_EQ(host.Questions().back().kind, Question::Kind::OpenFile);
    EXPECT_EQ(host.Questions().back().path, "/tmp/d/file.zip");
    EXPECT_EQ(host.Questions().back().workingFolder, "/tmp/d");

    host.SetCursor(host::Cursor::Busy);
    EXPECT_EQ(host.CurrentCursor(), host::Cursor::Busy);
}

TEST_F(HeadlessHostTest, QuitPostedDuringAModalLoopEndsItAndRemainsForTheMainLoop) {
    // Runs while the box is waiting. It posts a quit and gives no answer, so the box ends with its
    // default, IDOK, and the quit code -1 is left for Run to return.
    host.SetResponder([&](const Question&) -> std::optional<HeadlessHost::Answer> {
        host.Ui().PostQuit(-1);
        return std::nullopt;
    });
    EXPECT_EQ(host.MessageBox(&window, "Invalid password!", "Error", host::MessageBoxButtons::Ok,
                              host::MessageBoxIcon::Error),
              host::IDOK);
    EXPECT_TRUE(host.Ui().QuitPosted());
    EXPECT_EQ(host.Run(), -1);
}

TEST_F(HeadlessHostTest, ShapeIsKeptOrRefused) {
    gfx::Region shape(gfx::Rect{0, 0, 50, 10});
    ASSERT_TRUE(host.SetShape(window, &shape));
    ASSERT_NE(host.Shape(window), nullptr);
    EXPECT_EQ(*host.Shape(window), shape);
    // A refused call reports false and leaves the earlier shape in place, even when the call
    // passes null.
    host.RefuseShapes = true;
    EXPECT_FALSE(host.SetShape(window, nullptr));
    EXPECT_NE(host.Shape(window), nullptr);
}

TEST_F(HeadlessHostTest, WindowIconIsKeptUntilTheWindowIsDestroyed) {
    EXPECT_EQ(host.WindowIcon(window), nullptr);
    host.SetWindowIcon(window, "first");
    // The second icon replaces the first. The hex escape ends after 89 because P is not a hex
    // digit.
    host.SetWindowIcon(window, "\x89PNG");
    ASSERT_NE(host.WindowIcon(window), nullptr);
    EXPECT_EQ(*host.WindowIcon(window), "\x89PNG");
    window.Destroy();
    EXPECT_EQ(host.WindowIcon(window), nullptr);
}

TEST_F(HeadlessHostTest, BackBufferCanBeSavedAsPng) {
    host.Settle();
    std::string path = testing::TempDir() + "/headless-back-buffer.png";
    ASSERT_TRUE(window.BackBuffer()->SavePng(path));
    EXPECT_EQ(window.BackBuffer()->Width(), 100);
    std::remove(path.c_str());
}

}  // namespace

// The tree a screen reader sees of plain windows: panels named by their text with their
// states and rectangles in the top-level's client area, a given name that replaces the
// text, which then describes the window, and no action.
TEST_F(HeadlessHostTest, PlainWindowsArePanelsNamedByTheirText) {
    core::Window outer;
    core::Window inner;
    ASSERT_TRUE(outer.CreateChild(window, {10, 5, 60, 45}));
    // Created hidden through the last argument, hence neither visible nor showing in the tree
    // although its ancestors are shown.
    ASSERT_TRUE(inner.CreateChild(outer, {2, 3, 12, 13}, 0, false));
    window.SetText("Top");
    outer.SetText("Outer");
    outer.Enable(false);
    inner.SetText("Inner");
    inner.SetAccessibleName("Named");

    core::AccessibleNode tree = host.AccessibleTree(window);
    EXPECT_EQ(tree.info.role, core::AccessibleRole::Panel);
    EXPECT_EQ(tree.info.name, "Top");
    EXPECT_EQ(tree.rect, gfx::Rect(0, 0, 100, 50));
    ASSERT_EQ(tree.children.size(), 1u);
    const core::AccessibleNode& outerNode = tree.children[0];
    EXPECT_EQ(outerNode.info.name, "Outer");
    EXPECT_FALSE(outerNode.info.states.enabled);
    EXPECT_TRUE(outerNode.info.states.showing);
    EXPECT_EQ(outerNode.rect, gfx::Rect(10, 5, 60, 45));
    ASSERT_EQ(outerNode.children.size(), 1u);
    const core::AccessibleNode& innerNode = outerNode.children[0];
    EXPECT_EQ(innerNode.handle, inner.Handle());
    EXPECT_EQ(innerNode.info.name, "Named");
    EXPECT_EQ(innerNode.info.description, "Inner");
    EXPECT_FALSE(innerNode.info.states.visible);
    EXPECT_FALSE(innerNode.info.states.showing);
    // Offsets add up along the parents: inner's (2, 3) within outer's (10, 5) gives (12, 8), and
    // the 10 by 10 size is unchanged.
    EXPECT_EQ(innerNode.rect, gfx::Rect(12, 8, 22, 18));
    EXPECT_TRUE(innerNode.info.actions.empty());
    // Find returns a pointer into the tree itself rather than to a copy, so the addresses can be
    // compared and the result must not outlive `tree`.
    EXPECT_EQ(tree.Find(core::AccessibleRole::Panel, "Named"), &innerNode);
    EXPECT_FALSE(host.PerformAccessible(inner, {core::AccessibleCommand::kClick}));
    EXPECT_TRUE(host.Announcements().empty()) << "no window here is live";
}
