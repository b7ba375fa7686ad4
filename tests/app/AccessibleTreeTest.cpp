// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>
#include <vector>

#include "DownloadWindowFixture.h"
#include "peers/NginxServer.h"
#include "peers/SuiteServer.h"
#include "platform/core/AccessibleNode.h"

namespace {

using core::AccessibleCommand;
using core::AccessibleNode;
using core::AccessibleRole;

// The download window as assistive technology sees it on the headless host: the tree of
// roles, names and states with both default skins, and actions asked through it, which
// act as clicks would. Items are served by one nginx for the whole suite.
class AccessibleTreeTest : public SuiteServer<NginxServer, DownloadWindowFixture> {
protected:
    // The base's set-up has to come first, since the Serve calls use `server`. The bodies are 3000
    // and 5000 bytes long, the sizes TwoItems gives its items.
    static void SetUpTestSuite() {
        SuiteServer::SetUpTestSuite();
        server->Serve("one.bin", std::string(3000, 'a'));
        server->Serve("two.bin", std::string(5000, 'b'));
    }

    // Two items on nginx with comments; the classic skin has no list.
    TestPackage TwoItems(const std::string& skin) const {
        TestPackage package = Package(skin);
        package.Header.ListMode = skin == "classic" ? 2 : 0;
        package.Header.Title = "Verlo test";
        // The given size equals the served body, so the item is not refused for a size mismatch.
        // The comments differ so that a test can tell which row is selected.
        AddItem(package, server->Url("one.bin"), 3000).Comment = "The first file";
        AddItem(package, server->Url("two.bin"), 5000).Comment = "The second file";
        return package;
    }

    // Returned by value: a tree taken before an action does not show its effect, so tests call
    // this again after each one.
    AccessibleNode Tree() const { return host.AccessibleTree(*window); }

    // The node's info, failing the test when the tree has none with the role and name.
    static core::AccessibleInfo Info(const AccessibleNode& tree, AccessibleRole role,
                                     const std::string& name) {
        // `node` points into `tree`, but the info is returned as a copy and stays valid when the
        // tree was a temporary, as in Info(Tree(), ...). EXPECT is used because ASSERT cannot
        // leave a function that returns a value.
        const AccessibleNode* node = tree.Find(role, name);
        EXPECT_NE(node, nullptr) << name;
        return node != nullptr ? node->info : core::AccessibleInfo{};
    }

    // The tree ends with this function, but the window behind the node's handle lives on, so a
    // reference to it can be handed out. Call it only with a role and name that are in the tree.
    core::Window& WindowOf(AccessibleRole role, const std::string& name) const {
        AccessibleNode tree = Tree();
        const AccessibleNode* node = tree.Find(role, name);
        EXPECT_NE(node, nullptr) << name;
        return *core::Window::FromHandle(node->handle);
    }

    // Looks the window up afresh on each call and returns whether the host carried out the
    // command, which lets tests check refusals too.
    bool Act(AccessibleRole role, const std::string& name, const AccessibleCommand& command) {
        return host.PerformAccessible(WindowOf(role, name), command);
    }

    // The controls both default skins have, as both must show them.
    void ExpectCommonControls(const AccessibleNode& tree) const {
        EXPECT_EQ(tree.info.role, AccessibleRole::Frame);
        EXPECT_EQ(tree.info.name, "Verlo test");
        EXPECT_TRUE(tree.info.states.showing);
        for (const char* name :
             {"Download", "Browse...", "Exit", "Close", "Minimize", "About Verlo"}) {
            core::AccessibleInfo button = Info(tree, AccessibleRole::PushButton, name);
            // The whole list is compared, so a button offering a second action fails too. Check
            // buttons below offer "toggle" and not "click".
            EXPECT_EQ(button.actions, std::vector<std::string>{"click"}) << name;
            EXPECT_TRUE(button.states.enabled) << name;
            EXPECT_TRUE(button.states.showing) << name;
        }
        EXPECT_EQ(Info(tree, AccessibleRole::PushButton, "Download").description,
                  "Start the download");
        // The bottom button by its caption, the title bar's cross as a close button; the
        // tooltips describe them.
        EXPECT_EQ(Info(tree, AccessibleRole::PushButton, "Exit").description,
                  "Stop and close the window");
        EXPECT_EQ(Info(tree, AccessibleRole::PushButton, "Close").description, "Exit");
        for (const char* name : {"Restart", "Overwrite", "Open files"}) {
            core::AccessibleInfo check = Info(tree, AccessibleRole::CheckButton, name);
            EXPECT_EQ(check.actions, std::vector<std::string>{"toggle"}) << name;
            EXPECT_TRUE(check.states.checkable) << name;
            EXPECT_FALSE(check.states.checked) << name;
        }
        core::AccessibleInfo field = Info(tree, AccessibleRole::Text, "Save to");
        EXPECT_EQ(field.text, dest.Path());
        EXPECT_EQ(field.caret, 0);
        EXPECT_TRUE(field.states.editable);
        core::AccessibleInfo bar = Info(tree, AccessibleRole::ProgressBar, "Download progress");
        // ASSERT leaves only this helper, before the empty value would be read; the calling test
        // goes on with its own checks.
        ASSERT_TRUE(bar.value.has_value());
        EXPECT_EQ(bar.value->current, 0);
        // The range must exist before the download starts, though the position is still 0.
        EXPECT_GT(bar.value->maximum, 0);
        core::AccessibleInfo title = Info(tree, AccessibleRole::Label, "Verlo test");
        EXPECT_TRUE(title.states.showing);
        EXPECT_FALSE(title.states.focusable) << "a line of text is no keyboard stop";
    }
};

TEST_F(AccessibleTreeTest, TheFullSkinShowsEveryControlWithItsRoleNameAndStates) {
    Open(TwoItems("full"));
    AccessibleNode tree = Tree();
    ExpectCommonControls(tree);
    core::AccessibleInfo list = Info(tree, AccessibleRole::Table, "Files");
    ASSERT_TRUE(list.table.has_value());
    EXPECT_EQ(list.table->headings,
              (std::vector<std::string>{"File", "Size", "Downloaded", "Status"}));
    // The rows are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(list.table->rows.size(), 2u);
    EXPECT_EQ(list.table->rows[0],
              (std::vector<std::string>{"one.bin", "3,000", "0", "Not Started"}));
    EXPECT_EQ(list.table->rows[1][0], "two.bin");
    // The first row is selected when the window opens, which is why the label checked below
    // carries the first item's comment.
    EXPECT_EQ(list.table->selectedRow, 0);
    EXPECT_TRUE(list.actions.empty()) << "rows are selected through the table";
    EXPECT_TRUE(Info(tree, AccessibleRole::Label, "The first file").states.showing);
    core::AccessibleInfo scroller = Info(tree, AccessibleRole::ScrollBar, "Files");
    ASSERT_TRUE(scroller.value.has_value());
    // Only the order minimum, current, maximum is checked, not the scroller's actual numbers.
    EXPECT_LE(scroller.value->minimum, scroller.value->current);
    EXPECT_LE(scroller.value->current, scroller.value->maximum);
}

TEST_F(AccessibleTreeTest, TheClassicSkinShowsItsControlsWithoutAList) {
    Open(TwoItems("classic"));
    AccessibleNode tree = Tree();
    ExpectCommonControls(tree);
    // Find is called directly because Info would fail the test for a node that is rightly absent.
    EXPECT_EQ(tree.Find(AccessibleRole::Table, "Files"), nullptr);
}

TEST_F(AccessibleTreeTest, ActionsActAsClicksAndTheTreeFollows) {
    Open(TwoItems("full"));
    for (const char* name : {"Restart", "Overwrite", "Open files"}) {
        // Each button is toggled on and off again, with a refused "click" between that must not
        // change it. All three are therefore unchecked when the download starts further down, so
        // the run is a plain one.
        EXPECT_TRUE(Act(AccessibleRole::CheckButton, name, {"toggle"})) << name;
        EXPECT_TRUE(Info(Tree(), AccessibleRole::CheckButton, name).states.checked) << name;
        EXPECT_FALSE(Act(AccessibleRole::CheckButton, name, {"click"})) << name << " offers toggle";
        EXPECT_TRUE(Act(AccessibleRole::CheckButton, name, {"toggle"})) << name;
        EXPECT_FALSE(Info(Tree(), AccessibleRole::CheckButton, name).states.checked) << name;
    }

    // A row selected through the table moves the comment line, as a click on it does.
    EXPECT_FALSE(Act(AccessibleRole::Table, "Files", {"select", 2}));
    // Rows count from 0: with two items, 1 is the last row and the 2 tried before is refused.
    EXPECT_TRUE(Act(AccessibleRole::Table, "Files", {"select", 1}));
    EXPECT_EQ(Info(Tree(), AccessibleRole::Table, "Files").table->selectedRow, 1);
    EXPECT_EQ(LabelText("TEXT_URLCOMMENT"), "The second file");
    EXPECT_NE(Tree().Find(AccessibleRole::Label, "The second file"), nullptr);

    EXPECT_TRUE(Act(AccessibleRole::PushButton, "Download", {"click"}));
    // The files and the final message can be checked only once the items have ended.
    WaitForItems();
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_EQ(BoxTexts().back(), "Download completed!");
    EXPECT_EQ(TempDir::ReadFile(Dest("one.bin")), std::string(3000, 'a'));
    core::AccessibleInfo list = Info(Tree(), AccessibleRole::Table, "Files");
    EXPECT_EQ(list.table->rows[1][2], "5,000");
    // Position is compared with maximum rather than with 8000 bytes, so the check holds whatever
    // scale the bar uses.
    EXPECT_EQ(Info(Tree(), AccessibleRole::ProgressBar, "Download progress").value->current,
              Info(Tree(), AccessibleRole::ProgressBar, "Download progress").value->maximum);
    // The status line is live: what it said during the run was announced.
    const std::vector<std::string>& heard = host.Announcements();
    // The line changes several times in a run, so the text is searched for among all announcements
    // instead of being expected at a fixed place.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Downloading..."), heard.end());
}

TEST_F(AccessibleTreeTest, ADisabledButtonRefusesItsAction) {
    Open(TwoItems("full"));
    Button("BUTTON_DOWNLOAD").Enable(false);
    EXPECT_FALSE(Info(Tree(), AccessibleRole::PushButton, "Download").states.enabled);
    // The refusal shows in the return value, and the empty list of boxes below shows that no run
    // reported its end.
    EXPECT_FALSE(Act(AccessibleRole::PushButton, "Download", {"click"}));
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AccessibleTreeTest, TabStopsAreFocusableAndTheFocusFollowsTheKeyboard) {
    Open(TwoItems("full"));
    EXPECT_TRUE(Info(Tree(), AccessibleRole::PushButton, "Download").states.focusable);
    EXPECT_TRUE(Info(Tree(), AccessibleRole::Table, "Files").states.focusable);
    EXPECT_FALSE(Info(Tree(), AccessibleRole::ProgressBar, "Download progress").states.focusable);
    core::Window& download = WindowOf(AccessibleRole::PushButton, "Download");
    // The limit of 20 presses ends the loop if Tab never reaches the button; the assertion after
    // it then fails instead of the test hanging.
    for (int i = 0; i < 20 && !download.HasFocus(); ++i) {
        host.PressKey(core::VK_TAB);
    }
    ASSERT_TRUE(download.HasFocus());
    EXPECT_TRUE(Info(Tree(), AccessibleRole::PushButton, "Download").states.focused);
    // One more Tab must take the focus away, so the state follows the keyboard in both directions.
    host.PressKey(core::VK_TAB);
    EXPECT_FALSE(Info(Tree(), AccessibleRole::PushButton, "Download").states.focused);
}

}  // namespace
